#pragma once

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/controls/LimitAmount.h"
#include "Quelvarin/models/CardItemListModelResponse.h"
#include "Quelvarin/views/OptionView.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableViewCell.h"
#include "ui/text/TextFieldDelegate.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// The one row of a channel on the limits screen, from the nib "Nuv_SetLimitTableViewCell". Its
/// owner picks the state: display (the stored daily limit and "Edit Limit") or entry (the amount
/// field, the configured quick amounts and "Set new limit"). The cell keeps the field's text in
/// the currency-and-grouping form while the cardholder types; reading it, sending it and wiring
/// the two buttons are the owner's work.
class Nuv_SetLimitTableViewCell : public ui::TableViewCell, public ui::TextFieldDelegate {
    FOUNDATION_OBJECT(Nuv_SetLimitTableViewCell)
public:
    /// The nib's name and the reuse identifier.
    static constexpr const char* nibName = "Nuv_SetLimitTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    // Outlets.
    /// "Max. Per day Limit".
    std::weak_ptr<ui::Label> helpText;
    /// The row's card.
    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ostrevalkine::NuvInputField> amountTextField;
    /// The stored limit (display state).
    std::weak_ptr<ui::Label> amountLabel;
    /// "Set new limit".
    std::weak_ptr<ostrevalkine::NuvButton> saveButton;
    /// "Edit Limit".
    std::weak_ptr<ostrevalkine::NuvButton> editButton;
    /// The entry form's field.
    std::weak_ptr<ui::View> saveView;
    /// The display state.
    std::weak_ptr<ui::View> editView;
    /// The quick amounts.
    std::weak_ptr<ui::View> quickAmountView;
    /// Fixed quick-amount buttons (tags 1 to 4), for a nib that carries them; ours offers the
    /// configured amounts in `optionView` instead.
    std::weak_ptr<ui::Button> quickAmountButton1;
    std::weak_ptr<ui::Button> quickAmountButton2;
    std::weak_ptr<ui::Button> quickAmountButton3;
    std::weak_ptr<ui::Button> quickAmountButton4;
    std::weak_ptr<ui::ImageView> editIcon;
    /// The configured quick amounts as one scrolling line of chips.
    std::weak_ptr<OptionView> optionView;
    std::weak_ptr<ui::View> saveButtonView;

    /// The field's text just before the latest edit.
    const std::string& oldText() const { return oldText_; }

    /// Corners, the quick-amount buttons, the caption, the two buttons and the amount field.
    void awakeFromNib() override;
    /// True: the entry state; false: the display state.
    void showSaveView(bool show);
    /// Offers the configured quick amounts (`field_name`, whole numbers) as chips, leaving out
    /// entries that are none; hides the row when the list is empty.
    void setQuickAmounts(std::vector<CardItemListModelResponse> amounts);
    /// Shows a stored limit in the label and the field; an empty amount only empties the field, and
    /// one that would not show as sent shows "Not known".
    void setAmount(const std::string& amount);
    /// A limit is set that cannot be shown as sent: "Not known" where the amount would be.
    void showLimitNotKnown();
    /// A fixed quick-amount button: paints it chosen and copies its title into the field.
    void quickAmountAction(ui::Button& sender);
    /// The owner's touch-up-inside actions of the save and edit buttons; they replace the ones
    /// set before, so a reused row sends each tap once.
    void setOwnerActions(ui::Control::Action save, ui::Control::Action edit);

    /// How the row writes amounts and reads the field back (what Save sends): made at first use,
    /// in the country of that moment.
    const LimitAmount& formatter();

    /// An empty field starts with the currency text; a chosen chip is let go.
    void textFieldDidBeginEditing(ui::TextField& textField) override;
    /// The entered amount written again in the grouped form.
    void textFieldDidEndEditing(ui::TextField& textField) override;
    /// Remembers the text before the change; every change is allowed.
    bool textFieldShouldChangeCharacters(ui::TextField& textField, foundation::TextRange range,
                                         const std::string& replacement) override;

protected:
    Nuv_SetLimitTableViewCell() = default;

private:
    void setupButtons();
    void setupAmountField();
    /// The first change of an empty field puts the currency text in front.
    void editingChanged();
    std::vector<std::shared_ptr<ui::Button>> quickAmountButtons() const;

    std::optional<LimitAmount> formatter_;
    std::string oldText_;
    std::optional<ui::Control::TargetId> saveTarget_;
    std::optional<ui::Control::TargetId> editTarget_;
};

} // namespace quelvarin
