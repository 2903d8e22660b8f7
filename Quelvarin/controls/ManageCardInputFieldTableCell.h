#pragma once

#include "Quelvarin/controls/CardItemsValueUpdateDelegate.h"
#include "Quelvarin/models/CardItemListModelResponse.h"
#include "foundation/Date.h"
#include "ui/lists/TableViewCell.h"
#include "ui/text/TextFieldDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace ostrevalkine {
class NuvInputField;
}

namespace quelvarin {

/// One entry row of the manage-card form, built on the component library's input field. It keeps
/// its own copy of its form item, writes what the cardholder types or picks into it, checks it when
/// editing ends, and hands it to `itemValueDelegate` after every change. A date item takes no
/// typing: its calendar opens the shared date picker. Loaded from the nib
/// "ManageCardInputFieldTableCell".
class ManageCardInputFieldTableCell : public ui::TableViewCell, public ui::TextFieldDelegate {
    FOUNDATION_OBJECT(ManageCardInputFieldTableCell)
public:
    static constexpr const char* nibName = "ManageCardInputFieldTableCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// The panel behind the field; corner radius 10 at every layout.
    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ostrevalkine::NuvInputField> inputField;
    /// The cell's copy of its form item, with the entered value and the check's outcome.
    std::optional<CardItemListModelResponse> itemData;
    std::weak_ptr<CardItemsValueUpdateDelegate> itemValueDelegate;

    /// Fills the field from `item`; a non-empty `errorMessage` is shown in place of the item's own
    /// error text.
    void configureCell(const CardItemListModelResponse& item, const std::string& errorMessage);
    /// Shows the shared date picker (no date after now); the confirmed date becomes the value, in
    /// the item's `date_format` with Latin digits (compared with the host's and sent as such), and
    /// the field shows it in the device's digits.
    void openDatePicker();
    /// The end-of-editing check: a required item must not be empty and, with a minimum length, must
    /// have exactly that many characters. Reports the item whatever the outcome.
    void validateInput(ui::TextField& textField);

    /// Accepts an edit that keeps the text within `maxLenght` and matching `reg_ex` as a whole.
    bool textFieldShouldChangeCharacters(ui::TextField& textField, foundation::TextRange range,
                                         const std::string& replacement) override;
    void textFieldDidEndEditing(ui::TextField& textField) override;
    /// Ends editing of the field.
    bool textFieldShouldReturn(ui::TextField& textField) override;
    /// The base's, then no selection style.
    void awakeFromNib() override;

protected:
    ManageCardInputFieldTableCell() = default;
    void layoutSubviews() override;

private:
    void applyPickedDate(std::optional<foundation::Date> date);
    void showItemError();
    void reportItem();
};

} // namespace quelvarin
