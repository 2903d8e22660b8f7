#include "Quelvarin/card/NuvQuestionsViewController.h"

#include "Quelvarin/card/Nuv_QuestiosnTableViewCell.h"
#include "Quelvarin/card/SupportCall.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/ButtonStyles.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "ui/controls/Button.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/lists/TableView.h"
#include "ui/text/TextField.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
constexpr const char* cellIdentifier = "Nuv_QuestiosnTableViewCell";
constexpr double questionsInset = 20;
constexpr double questionsButtonHeight = 48;
} // namespace

const char* const NuvQuestionsViewController::storyboardIdentifier = "NuvQuestionsViewController";

void NuvQuestionsViewController::registerScene() {
    registerNuvCDScene<NuvQuestionsViewController>(&NuvQuestionsViewController::buildSceneView);
}

void NuvQuestionsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);
    const auto set = setButton();
    const auto support = supportButton();
    if (set) {
        set->layer()->setCornerRadius(10);
    }
    if (support) {
        support->layer()->setCornerRadius(10);
    }
    if (const auto table = tableView()) {
        table->registerNib(frameworkNib(cellIdentifier), cellIdentifier);
        table->setSeparatorColor(ui::Color::clear());
        table->setDataSource(sharedAs<NuvQuestionsViewController>());
        table->setDelegate(sharedAs<NuvQuestionsViewController>());
        table->reloadData();
    }
    answers_.assign(questionArray ? questionArray->size() : 0, "");
    const bool single = !questionArray || questionArray->size() < 2;
    if (const auto heading = qaHeaderLable()) {
        heading->setText(single ? "Security Verification" : "Secure your account");
    }
    if (set) {
        set->setTitle(single ? "Confirm" : "Confirm & Save");
    }
}

int NuvQuestionsViewController::numberOfRowsInSection(ui::TableView&, int) {
    return questionArray ? static_cast<int>(questionArray->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> NuvQuestionsViewController::cellForRowAt(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(cellIdentifier);
    const auto questionCell = std::dynamic_pointer_cast<Nuv_QuestiosnTableViewCell>(cell);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!questionCell || !questionArray || row >= questionArray->size()) {
        return cell;
    }
    questionCell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    if (const auto label = questionCell->nuv_QuestionLabel.lock()) {
        label->setText(std::to_string(row + 1) + ". " + (*questionArray)[row]);
    }
    if (const auto field = questionCell->nuv_answerTextField.lock()) {
        answers_.resize(questionArray->size());
        // A reused cell shows and edits the answer of the row it now shows.
        field->setText(answers_[row]);
        field->setAccessibilityIdentifier("nuv_answerTextField" + std::to_string(row + 1));
        field->removeTargets(ui::ControlEvents::editingChanged);
        field->addTarget(
            [weakSelf = weakAs<NuvQuestionsViewController>(), row](ui::Control& sender) {
                const auto self = weakSelf.lock();
                const auto* typed = dynamic_cast<ui::TextField*>(&sender);
                if (self && typed && row < self->answers_.size()) {
                    self->answers_[row] = typed->text();
                }
            },
            ui::ControlEvents::editingChanged);
    }
    return cell;
}

void NuvQuestionsViewController::setButtonClicked(ui::Button&) {
    if (!questionArray) {
        return;
    }
    answers_.resize(questionArray->size());
    foundation::Json records = foundation::Json::array();
    for (std::size_t index = 0; index < questionArray->size(); ++index) {
        if (answers_[index].empty()) {
            showAlert(sharedAs<ui::ViewController>(), localizedText("Please enter answers for all questions"),
                      2);
            return;
        }
        records.push_back(foundation::Json{{(*questionArray)[index], answers_[index]}});
    }
    // The screen stays until the card screen knows whether the service accepted the answers.
    if (const auto closure = questionsDictionaryClosure) {
        closure(records);
    }
}

void NuvQuestionsViewController::closeClicked() {
    dismiss(true);
    if (const auto closure = manualClosure) {
        closure();
    }
}

void NuvQuestionsViewController::callAction(ui::Button&) {
    callSupport("check in real device");
}

// Close image in the top bar, the heading, the questions, then "Confirm" over "Call Support".
void NuvQuestionsViewController::buildSceneView(ui::ViewController& controller) {
    auto& screen = dynamic_cast<NuvQuestionsViewController&>(controller);
    const auto root = makeSceneRootView();
    const auto& view = root.view;
    auto close = addSceneImageView(*root.navBar, "close", {16, 56, 24, 24}, "closeImageView");
    if (const auto image = close->image()) {
        // Tinted white, as on the card screen: the bar under it is the dark gradient.
        close->setImage(image->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate));
    }
    close->setTintColor(ui::Color::white());
    close->addGestureRecognizer(foundation::make<ui::TapGestureRecognizer>(
        [weakScreen = screen.weakAs<NuvQuestionsViewController>()](auto&) {
            if (const auto self = weakScreen.lock()) {
                self->closeClicked();
            }
        }));

    auto heading = foundation::make<ui::Label>();
    heading->setFont(ui::Font::systemFont(24, ui::FontWeight::bold));
    heading->setTextColor(ui::Color::black());
    heading->setNumberOfLines(0);
    heading->setAccessibilityIdentifier("qaHeaderLable");
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier("tableView");
    auto set = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    set->setAccessibilityIdentifier("setButton");
    setPrimaryButtonStyle(*set);
    auto support = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    support->setAccessibilityIdentifier("supportButton");
    support->setTitle(localizedText("Call Support"));
    support->setTitleColor(themeColor());
    support->layer()->setBorderWidth(1);
    support->layer()->setBorderColor(themeColor());
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>{heading, table, set, support}) {
        addConstrained(*view, subview);
    }
    const auto safe = view->safeAreaLayoutGuide();
    ui::LayoutConstraint::activate({
        heading->topAnchor().equalTo(root.navBar->bottomAnchor(), questionsInset),
        heading->leadingAnchor().equalTo(view->leadingAnchor(), questionsInset),
        heading->trailingAnchor().equalTo(view->trailingAnchor(), -questionsInset),
        table->topAnchor().equalTo(heading->bottomAnchor(), questionsInset / 2),
        table->leadingAnchor().equalTo(view->leadingAnchor()),
        table->trailingAnchor().equalTo(view->trailingAnchor()),
        table->bottomAnchor().equalTo(set->topAnchor(), -questionsInset / 2),
        set->leadingAnchor().equalTo(view->leadingAnchor(), questionsInset),
        set->trailingAnchor().equalTo(view->trailingAnchor(), -questionsInset),
        set->heightAnchor().equalToConstant(questionsButtonHeight),
        set->bottomAnchor().equalTo(support->topAnchor(), -questionsInset / 2),
        support->leadingAnchor().equalTo(view->leadingAnchor(), questionsInset),
        support->trailingAnchor().equalTo(view->trailingAnchor(), -questionsInset),
        support->heightAnchor().equalToConstant(questionsButtonHeight),
        support->bottomAnchor().equalTo(safe.bottomAnchor(), -questionsInset),
    });
    set->addTarget(screen.sharedAs<NuvQuestionsViewController>(),
                   &NuvQuestionsViewController::setButtonClicked, ui::ControlEvents::touchUpInside);
    support->addTarget(screen.sharedAs<NuvQuestionsViewController>(), &NuvQuestionsViewController::callAction,
                       ui::ControlEvents::touchUpInside);
    screen.setButton_ = set;
    screen.supportButton_ = support;
    screen.qaHeaderLable_ = heading;
    screen.tableView_ = table;
    screen.closeImageView_ = close;
    screen.setView(view);
}

} // namespace quelvarin
