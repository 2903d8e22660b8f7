#pragma once

#include "ui/lists/TableViewCell.h"
#include "ui/text/TextFieldDelegate.h"

#include <functional>
#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Button;
class TextField;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// A self-contained set-PIN form in one row: a date-of-birth field that takes no typing (a tap asks
/// the owner for a date), the new PIN, its confirmation and "Set". It checks the three values when
/// "Set" is tapped and hands the outcome to its owner; it sends nothing itself. Loaded from the nib
/// "Nuv_SetPinTableViewCell".
class Nuv_SetPinTableViewCell : public ui::TableViewCell, public ui::TextFieldDelegate {
    FOUNDATION_OBJECT(Nuv_SetPinTableViewCell)
public:
    static constexpr const char* nibName = "Nuv_SetPinTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// The card-shaped background of the form.
    std::weak_ptr<ui::View> outerView;
    /// Never edited by typing; the owner writes the picked date into it.
    std::weak_ptr<ui::TextField> dobTextField;
    std::weak_ptr<ui::TextField> enterPinTextField;
    std::weak_ptr<ui::TextField> confirmPinTextField;
    std::weak_ptr<ui::Button> setButton;
    /// Every check passed.
    std::function<void()> onClickSetBtn;
    /// A check failed, with its message.
    std::function<void(const std::string&)> onClickValidation;
    /// The date-of-birth field was tapped; always true.
    std::function<void(bool)> onClickDate;

    /// Checks, in order: date of birth given, PIN given, confirmation given, PIN of 4 characters, PIN
    /// equal to its confirmation. The first failure goes to `onClickValidation`, success to
    /// `onClickSetBtn`.
    void setBtnAction(ui::Button& sender);
    /// Ends editing in the cell.
    void dismissKeyboard();

    /// The date-of-birth field refuses the focus and asks the owner for a date instead.
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    /// Digits only, at most 4 characters, in every field.
    bool textFieldShouldChangeCharacters(ui::TextField& textField, foundation::TextRange range,
                                         const std::string& replacement) override;
    /// The base's, then the fields' delegate, localised placeholders and the button's title and action.
    void awakeFromNib() override;

protected:
    Nuv_SetPinTableViewCell() = default;
    /// Rounds the panel and the button and paints the button in the theme colour.
    void layoutSubviews() override;
};

} // namespace quelvarin
