#pragma once

#include "foundation/AttributedString.h"
#include "ui/controls/Button.h"
#include "ui/controls/Control.h"
#include "ui/text/TextFieldDelegate.h"
#include "ui/text/TextInput.h"

#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

/// A single-line editable text. The order of events is the platform's (TextInput's editing order):
/// - begin (a tap, or `becomeFirstResponder`): `textFieldShouldBeginEditing` (a refusal stops
///   here); the field becomes its window's one first responder (the previous one resigns first);
///   `textFieldDidBeginEditing`; editing-did-begin; the keyboard shows.
/// - each keystroke, paste or backspace: `textFieldShouldChangeCharacters(range, replacement)`;
///   only when allowed is the text changed, then editing-changed, then
///   `textFieldDidChangeSelection`.
/// - Return: `textFieldShouldReturn`; when it allows, editing-did-end-on-exit and
///   primary-action-triggered, and the field resigns when something listens to
///   editing-did-end-on-exit.
/// - end (`resignFirstResponder`, `endEditing`): `textFieldShouldEndEditing` (a refusal keeps the
///   focus unless forced); `textFieldDidEndEditing`; editing-did-end; the keyboard hides unless
///   another input takes it.
/// Setting `text` from code sends nothing. The text of a secure field never shows: its visible
/// text is one "•" per character and dumps mask it.
class TextField : public Control, public TextInput {
    FOUNDATION_OBJECT(TextField)
public:
    enum class BorderStyle { none = 0, line = 1, bezel = 2, roundedRect = 3 };
    /// When a side view or the clear button shows (values as on the platform).
    enum class ViewMode { never = 0, whileEditing = 1, unlessEditing = 2, always = 3 };
    /// Width of the clear button, and the margin around it and around the text of a bordered field.
    static constexpr double clearButtonSize = 19;
    static constexpr double margin = 7;

    /// Sets the text from code (nothing is sent; the cursor goes to the end).
    void setText(std::string text);
    void setAttributedText(const foundation::AttributedString& text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    const std::optional<foundation::AttributedString>& attributedPlaceholder() const {
        return attributedPlaceholder_;
    }
    void setAttributedPlaceholder(std::optional<foundation::AttributedString> placeholder);

    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }

    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    ViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(ViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    ViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(ViewMode mode);
    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode mode);
    /// The clear button (null while the mode is `never`); a subview while it shows.
    const std::shared_ptr<Button>& clearButton() const { return clearButton_; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

    /// The rectangle the text takes inside `bounds`: without the border margin and the side
    /// views and clear button that show.
    virtual Rect textRect(const Rect& bounds) const;
    virtual Rect leftViewRect(const Rect& bounds) const;
    virtual Rect rightViewRect(const Rect& bounds) const;
    virtual Rect clearButtonRect(const Rect& bounds) const;

    // Focus and keystrokes.
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    /// Ends editing without asking the delegate (a forced `endEditing`, or leaving the window).
    void forceResignFirstResponder() override;
    bool isEditing() const override { return isFirstResponder(); }
    void insertReturn() override;
    void setSecureTextEntry(bool secure) override;

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;
    /// The text (masked when secure), else the placeholder.
    std::optional<std::string> visibleText() const override;
    bool containsSecret() const override;
    bool showsPlaceholder() const override;
    /// Draws the text (masked when secure), else the placeholder in the placeholder grey, on one
    /// line in `textRect`.
    void draw(const Rect& rect) override;
    /// The platform's placeholder grey (lighter in dark mode).
    static Color placeholderColor();
    std::vector<std::string> dumpAttributes() const override;

protected:
    TextField();
    explicit TextField(const Rect& frame);
    void didCreate() override;
    void layoutSubviews() override;
    void willMoveToWindow(const std::shared_ptr<Window>& newWindow) override;
    /// A tap begins editing.
    void didTapInside() override;

    bool shouldChangeText(foundation::TextRange range, const std::string& replacement) override;
    void didChangeText() override;
    void didChangeSelection() override;
    void fontDidChange() override { invalidateIntrinsicContentSize(); }

    View& editingView() override { return *this; }
    bool takeFocus() override { return Control::becomeFirstResponder(); }
    bool releaseFocus() override { return Control::resignFirstResponder(); }
    void dropFocus() override { Control::forceResignFirstResponder(); }
    bool shouldBeginEditing() override;
    /// Clears the text when asked to, tells the delegate, sends editing-did-begin.
    void didBeginEditing() override;
    bool shouldEndEditing() override;
    /// Tells the delegate, sends editing-did-end.
    void didEndEditing() override;

private:
    void clearButtonTapped();
    /// Adds or removes the side views and the clear button as their modes say.
    void updateSideViews();
    bool shows(ViewMode mode, bool hasContent) const;

    std::optional<std::string> placeholder_;
    std::optional<foundation::AttributedString> attributedPlaceholder_;
    BorderStyle borderStyle_ = BorderStyle::none;
    bool clearsOnBeginEditing_ = false;
    bool adjustsFontSize_ = false;
    std::shared_ptr<View> leftView_;
    ViewMode leftViewMode_ = ViewMode::never;
    std::shared_ptr<View> rightView_;
    ViewMode rightViewMode_ = ViewMode::never;
    ViewMode clearButtonMode_ = ViewMode::never;
    std::shared_ptr<Button> clearButton_;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

} // namespace ui::inline quelvarin_platform
