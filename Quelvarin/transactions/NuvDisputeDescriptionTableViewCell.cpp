/*
 * Builds the free-text description row of the dispute form and acts as the delegate of its own
 * text view. The placeholder is plain text in light gray, and that color is what marks it.
 * Beginning to edit clears the text only when it is light gray, and ending with an empty text puts
 * the placeholder back. Each proposed edit is checked against the 250-character limit, counted in
 * grapheme clusters. The counter is redrawn after each change, and a non-empty text goes to
 * onDisputeText when editing ends.
 */
#include "Quelvarin/transactions/NuvDisputeDescriptionTableViewCell.h"

#include "Quelvarin/transactions/StatementsScene.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "foundation/Text.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/text/TextView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
const char* const placeholder = "Additional details here";
// The box's fixed height; the cell adds 8 above and 8 below, 166 in all.
constexpr double boxHeight = 150;
// Height of the bar under the separator line, which holds the attachment button and the counter.
constexpr double descriptionBarHeight = 36;
} // namespace

// A bordered box: the text on top, a line, then the attachment button and the counter.
void NuvDisputeDescriptionTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<NuvDisputeDescriptionTableViewCell>({375, boxHeight + 16});
        const auto content = cell->contentView();
        auto box = foundation::make<ui::View>();
        auto text = foundation::make<ui::TextView>();
        text->setFont(ui::Font::systemFont(14));
        auto line = foundation::make<ui::View>();
        auto attach = foundation::make<ui::Button>(ui::Button::ButtonType::system);
        attach->setTitle("Attach file");
        auto count = makeConstrainedLabel(ui::Font::systemFont(12), ui::Color::gray());
        count->setText("0/250");
        count->setTextAlignment(ui::TextAlignment::right);
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{box, text, line, attach}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        content->addSubview(box);
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{text, line, attach, count}) {
            box->addSubview(view);
        }
        // The separator sits 36 above the box's bottom and the text ends 4 above the separator.
        // The button fills that 36-point bar and the counter is centered on the button.
        ui::LayoutConstraint::activate({
            box->topAnchor().equalTo(content->topAnchor(), 8),
            box->leadingAnchor().equalTo(content->leadingAnchor(), 16),
            box->trailingAnchor().equalTo(content->trailingAnchor(), -16),
            box->bottomAnchor().equalTo(content->bottomAnchor(), -8),
            box->heightAnchor().equalToConstant(boxHeight),
            text->topAnchor().equalTo(box->topAnchor(), 4),
            text->leadingAnchor().equalTo(box->leadingAnchor(), 8),
            text->trailingAnchor().equalTo(box->trailingAnchor(), -8),
            text->bottomAnchor().equalTo(line->topAnchor(), -4),
            line->leadingAnchor().equalTo(box->leadingAnchor()),
            line->trailingAnchor().equalTo(box->trailingAnchor()),
            line->heightAnchor().equalToConstant(1),
            line->bottomAnchor().equalTo(box->bottomAnchor(), -descriptionBarHeight),
            attach->leadingAnchor().equalTo(box->leadingAnchor(), 8),
            attach->bottomAnchor().equalTo(box->bottomAnchor()),
            attach->heightAnchor().equalToConstant(descriptionBarHeight),
            count->trailingAnchor().equalTo(box->trailingAnchor(), -12),
            count->centerYAnchor().equalTo(attach->centerYAnchor()),
        });
        cell->mainView = box;
        cell->disputeTextView = text;
        cell->lineView = line;
        cell->attachmentBtn = attach;
        cell->charCountLbl = count;
        // The outlets are set first; awakeFromNib styles them and hooks up the text view.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void NuvDisputeDescriptionTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    const auto border = colorFromHex("#E1E1E6").value();
    if (const auto box = mainView.lock()) {
        box->layer()->setBorderColor(border);
        box->layer()->setBorderWidth(1);
        box->layer()->setCornerRadius(8);
    }
    if (const auto line = lineView.lock()) {
        line->setBackgroundColor(border);
    }
    if (const auto text = disputeTextView.lock()) {
        // The cell must already be held by a shared pointer here, since it hands itself to the
        // text view as delegate.
        text->setDelegate(sharedAs<NuvDisputeDescriptionTableViewCell>());
        // The text view starts out showing the placeholder.
        showPlaceholder(*text);
    }
    if (const auto count = charCountLbl.lock()) {
        count->setTextColor(colorFromHex("#827E87"));
    }
}

void NuvDisputeDescriptionTableViewCell::textViewDidBeginEditing(ui::TextView& textView) {
    // Light gray is set only by showPlaceholder, so the color tells the placeholder apart from
    // typed text.
    if (textView.textColor() == ui::Color::lightGray()) {
        textView.setText("");
        textView.setTextColor(ui::Color::black());
    }
}

bool NuvDisputeDescriptionTableViewCell::textViewShouldChangeText(ui::TextView& textView,
                                                                  foundation::TextRange range,
                                                                  const std::string& text) {
    // Edits in any text view other than disputeTextView are refused.
    if (&textView != disputeTextView.lock().get()) {
        return false;
    }
    // Counted on the text the edit would make, in characters as a reader sees them, so an emoji or
    // a letter with its marks counts once and the counter and the limit agree.
    const auto proposed = foundation::replacingCharacters(textView.text(), range, text);
    // A replacement that cannot be made is refused. With 249 characters, typing one more gives 250
    // and passes, while pasting two gives 251 and is refused whole.
    return proposed && foundation::graphemeCount(*proposed) <= maximumCharacters;
}

void NuvDisputeDescriptionTableViewCell::textViewDidChange(ui::TextView& textView) {
    showCount(textView);
}

void NuvDisputeDescriptionTableViewCell::textViewDidEndEditing(ui::TextView& textView) {
    // Typed text is reported and left in place; textViewDidChange has already updated the counter.
    if (!textView.text().empty()) {
        if (onDisputeText) {
            onDisputeText(textView.text());
        }
        return;
    }
    // The count comes before the placeholder so it reads 0/250 rather than counting the
    // placeholder's 23 characters.
    showCount(textView);
    showPlaceholder(textView);
}

void NuvDisputeDescriptionTableViewCell::showCount(const ui::TextView& textView) {
    if (const auto count = charCountLbl.lock()) {
        // The counter's denominator is written here as 250, separately from maximumCharacters.
        count->setText(std::to_string(foundation::graphemeCount(textView.text())) + "/250");
    }
}

void NuvDisputeDescriptionTableViewCell::showPlaceholder(ui::TextView& textView) {
    textView.setText(placeholder);
    textView.setTextColor(ui::Color::lightGray());
}

} // namespace quelvarin
