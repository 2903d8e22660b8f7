#include "Quelvarin/card/Nuv_QuestiosnTableViewCell.h"

#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "ui/graphics/Layer.h"
#include "ui/text/TextField.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
constexpr double questionCellWidth = 375;
constexpr double questionCellHeight = 104;
constexpr double questionInset = 20;
constexpr double questionGap = 8;
constexpr double questionFieldHeight = 44;
} // namespace

// The question, wrapping as long as it needs, above a rounded answer field.
void Nuv_QuestiosnTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<Nuv_QuestiosnTableViewCell>({questionCellWidth, questionCellHeight});
        const auto& content = cell->contentView();
        auto question = foundation::make<ui::Label>();
        question->setNumberOfLines(0);
        question->setFont(ui::Font::systemFont(15, ui::FontWeight::medium));
        question->setTextColor(ui::Color::rgba(0.13, 0.13, 0.2));
        question->setAccessibilityIdentifier("nuv_QuestionLabel");
        auto answer = foundation::make<ui::TextField>();
        answer->setFont(ui::Font::systemFont(15));
        answer->setPlaceholder("Answer");
        answer->setBorderStyle(ui::TextField::BorderStyle::roundedRect);
        answer->setAutocorrectionType(ui::TextAutocorrectionType::no);
        answer->setAccessibilityIdentifier("nuv_answerTextField");
        // An answer proves who the cardholder is: it stays out of screen dumps and pictures.
        answer->setContainsSecret(true);
        addConstrained(*content, question);
        addConstrained(*content, answer);
        ui::LayoutConstraint::activate({
            question->topAnchor().equalTo(content->topAnchor(), questionInset / 2),
            question->leadingAnchor().equalTo(content->leadingAnchor(), questionInset),
            question->trailingAnchor().equalTo(content->trailingAnchor(), -questionInset),
            answer->topAnchor().equalTo(question->bottomAnchor(), questionGap),
            answer->leadingAnchor().equalTo(content->leadingAnchor(), questionInset),
            answer->trailingAnchor().equalTo(content->trailingAnchor(), -questionInset),
            answer->heightAnchor().equalToConstant(questionFieldHeight),
            answer->bottomAnchor().equalTo(content->bottomAnchor(), -questionInset / 2),
        });
        cell->nuv_QuestionLabel = question;
        cell->nuv_answerTextField = answer;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void Nuv_QuestiosnTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (const auto answer = nuv_answerTextField.lock()) {
        answer->layer()->setCornerRadius(8);
    }
}

} // namespace quelvarin
