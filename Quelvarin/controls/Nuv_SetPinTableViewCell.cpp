/*
 * Builds and validates the set-PIN row. registerNib stacks a date-of-birth field, two PIN fields
 * and a Set button on a card panel, hands them to the cell's outlets and calls awakeFromNib, which
 * makes the cell each field's delegate, sets localised placeholders and wires the button. As
 * delegate, the cell keeps the date field from taking the keyboard and signals onClickDate
 * instead, and it limits the text fields to at most four digits. setBtnAction checks the three
 * texts in order and reports the first failure to onClickValidation, or calls onClickSetBtn when
 * all pass; reading the values is left to the owner.
 */
#include "Quelvarin/controls/Nuv_SetPinTableViewCell.h"

#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "foundation/Text.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Layer.h"
#include "ui/text/TextField.h"

#include <algorithm>

namespace quelvarin {

namespace {
constexpr double pinRowHeight = 44;
constexpr double pinGap = 12;
constexpr std::size_t pinLength = 4;

// An outlet that no longer locks reads as empty text, so setBtnAction reports it as a missing
// value.
std::string setPinFieldText(const std::weak_ptr<ui::TextField>& field) {
    const auto locked = field.lock();
    return locked ? locked->text() : std::string();
}
} // namespace

// A panel with the three fields and the button stacked 12 points apart.
void Nuv_SetPinTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        // The starting height is the four 44-point rows plus three 12-point gaps (176 + 36 = 212),
        // plus the panel inset above and below the stack, plus 8, which matches the two 4s passed
        // to addCardPanel.
        auto cell = makeNibCell<Nuv_SetPinTableViewCell>(
            {375, 4 * pinRowHeight + 3 * pinGap + 2 * cardPanelInset + 8});
        cell->setBackgroundColor(ui::Color::clear());
        const auto panel = addCardPanel(*cell->contentView(), {4, cardPanelInset, 4, cardPanelInset});
        std::vector<std::shared_ptr<ui::View>> stacked;
        for (const auto* identifier : {"dobTextField", "enterPinTextField", "confirmPinTextField"}) {
            auto field = foundation::make<ui::TextField>();
            field->setBorderStyle(ui::TextField::BorderStyle::roundedRect);
            field->setFont(ui::Font::systemFont(15));
            field->setAccessibilityIdentifier(identifier);
            stacked.push_back(field);
        }
        auto button = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
        button->setAccessibilityIdentifier("setButton");
        stacked.push_back(button);
        std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
        for (std::size_t index = 0; index < stacked.size(); ++index) {
            const auto& view = stacked[index];
            addConstrained(*panel, view);
            constraints.insert(constraints.end(),
                               {view->leadingAnchor().equalTo(panel->leadingAnchor(), cardPanelInset),
                                view->trailingAnchor().equalTo(panel->trailingAnchor(), -cardPanelInset),
                                view->heightAnchor().equalToConstant(pinRowHeight),
                                index == 0
                                    ? view->topAnchor().equalTo(panel->topAnchor(), cardPanelInset)
                                    : view->topAnchor().equalTo(stacked[index - 1]->bottomAnchor(), pinGap)});
        }
        // Pinning the button to the panel's bottom, with each row chained under the one before,
        // lets the panel's height follow its contents.
        constraints.push_back(button->bottomAnchor().equalTo(panel->bottomAnchor(), -cardPanelInset));
        ui::LayoutConstraint::activate(constraints);
        // PINs are never shown in the clear.
        for (std::size_t index : {1U, 2U}) {
            const auto field = std::static_pointer_cast<ui::TextField>(stacked[index]);
            field->setSecureTextEntry(true);
            field->setKeyboardType(ui::KeyboardType::numberPad);
        }
        cell->outerView = panel;
        cell->dobTextField = std::static_pointer_cast<ui::TextField>(stacked[0]);
        cell->enterPinTextField = std::static_pointer_cast<ui::TextField>(stacked[1]);
        cell->confirmPinTextField = std::static_pointer_cast<ui::TextField>(stacked[2]);
        cell->setButton = button;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void Nuv_SetPinTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    const auto self = sharedAs<Nuv_SetPinTableViewCell>();
    for (const auto& [field, placeholder] : {std::pair{dobTextField.lock(), "DOB of KYC holder"},
                                             std::pair{enterPinTextField.lock(), "Enter 4 digit PIN"},
                                             std::pair{confirmPinTextField.lock(), "Confirm 4 digit PIN"}}) {
        if (field) {
            field->setDelegate(self);
            field->setPlaceholder(localizedText(placeholder));
        }
    }
    if (const auto button = setButton.lock()) {
        button->setTitle(localizedText("Set"));
        button->addTarget(self, &Nuv_SetPinTableViewCell::setBtnAction, ui::ControlEvents::touchUpInside);
    }
}

void Nuv_SetPinTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (const auto panel = outerView.lock()) {
        panel->layer()->setCornerRadius(cardPanelRadius);
    }
    if (const auto button = setButton.lock()) {
        button->layer()->setCornerRadius(cardPanelRadius);
        button->setBackgroundColor(themeColor());
    }
}

bool Nuv_SetPinTableViewCell::textFieldShouldBeginEditing(ui::TextField& textField) {
    // Only the date field is held back; the PIN fields start editing as usual. Returning false
    // after ending editing keeps the keyboard away, so the date field's text comes only from what
    // the owner writes into it.
    if (&textField != dobTextField.lock().get()) {
        return true;
    }
    dismissKeyboard();
    if (const auto callback = onClickDate) {
        callback(true);
    }
    return false;
}

bool Nuv_SetPinTableViewCell::textFieldShouldChangeCharacters(ui::TextField& textField,
                                                              foundation::TextRange range,
                                                              const std::string& replacement) {
    // Any non-digit in the replacement refuses the whole edit, while an empty replacement (a
    // deletion) passes this test. The result must then be at most four characters: with "123",
    // typing "4" gives "1234" and is kept, but a fifth digit is refused. When replacingCharacters
    // yields nothing, the edit is refused too.
    if (!std::all_of(replacement.begin(), replacement.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const auto changed = foundation::replacingCharacters(textField.text(), range, replacement);
    return changed && foundation::graphemeCount(*changed) <= pinLength;
}

void Nuv_SetPinTableViewCell::dismissKeyboard() {
    endEditing(true);
}

void Nuv_SetPinTableViewCell::setBtnAction(ui::Button&) {
    const auto dob = setPinFieldText(dobTextField);
    const auto pin = setPinFieldText(enterPinTextField);
    const auto confirm = setPinFieldText(confirmPinTextField);
    const char* failure = nullptr;
    // The first failing check wins. With the date filled and both PINs "12", the length check
    // reports "PIN number should be 4 digits" before the match is tried. The confirmation's length
    // needs no check of its own, since it must equal a four-digit PIN.
    if (dob.empty()) {
        failure = "Date of birth can't be empty";
    } else if (pin.empty()) {
        failure = "Enter 4 digit PIN";
    } else if (confirm.empty()) {
        failure = "Enter 4 digit PIN to Confirm";
    } else if (foundation::graphemeCount(pin) != pinLength) {
        failure = "PIN number should be 4 digits";
    } else if (pin != confirm) {
        failure = "Entered and Confirm PIN doesnt match";
    }
    if (failure) {
        if (const auto callback = onClickValidation) {
            callback(failure);
        }
        return;
    }
    if (const auto callback = onClickSetBtn) {
        callback();
    }
}

} // namespace quelvarin
