#pragma once

#include "Quelvarin/controls/CardItemsValueUpdateDelegate.h"
#include "Quelvarin/models/CardItemListModelResponse.h"
#include "Quelvarin/views/OTPFieldViewDelegate.h"
#include "ui/lists/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {
class Label;
}

namespace quelvarin {

class OTPFieldView;

/// The row of the manage-card form for a "dashed" item (a PIN): a caption, four masked boxes drawn
/// as bottom lines, and an error line under them. Every change of the code is written into the
/// row's item and handed to `itemValueDelegate`. Loaded from the nib
/// "OTPStyleInputFieldTableViewCell".
class OTPStyleInputFieldTableViewCell : public ui::TableViewCell, public OTPFieldViewDelegate {
    FOUNDATION_OBJECT(OTPStyleInputFieldTableViewCell)
public:
    static constexpr const char* nibName = "OTPStyleInputFieldTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// The identifier the manage-card form registers the nib under.
    static constexpr const char* identifier = "OTPStyleInputFieldTableCell";

    /// Caption: the item's name.
    std::weak_ptr<ui::Label> fieldNameLabel;
    std::weak_ptr<OTPFieldView> otpStyleInputView;
    /// Under the boxes; hidden unless the item asks for its error.
    std::weak_ptr<ui::Label> errorLabel;
    /// The row's item as last configured, with the typed code written into it.
    std::optional<CardItemListModelResponse> itemData;
    std::weak_ptr<CardItemsValueUpdateDelegate> itemValueDelegate;

    /// Stores the item and shows its caption and error state; the boxes keep what they hold.
    void configureCell(const CardItemListModelResponse& item);
    /// The field's settings, then (on the next turn) its boxes, and the error line's colour.
    void setupCell();
    /// Writes the field's settings (four masked digit boxes as bottom lines).
    void setupOTPField();

    /// Prints the box's index; only the first empty box or the filled one before it may take the
    /// focus.
    bool shouldBecomeFirstResponderForOTP(int otpTextFieldIndex) override;
    /// Writes the code into the item and reports it.
    void enteredOTP(const std::string& otp) override;
    /// A complete code is reported once more; answers true.
    bool hasEnteredAllOTP(bool hasEnteredAll) override;
    /// The base's, then `setupCell()`.
    void awakeFromNib() override;

protected:
    OTPStyleInputFieldTableViewCell() = default;
    /// Sizes the boxes for the next rebuild from the cell's width.
    void layoutSubviews() override;

private:
    /// Names the boxes after the item ("pin.box1", ...): both PIN rows' fields are otherwise alike.
    void nameBoxes();
    void reportItem();
};

} // namespace quelvarin
