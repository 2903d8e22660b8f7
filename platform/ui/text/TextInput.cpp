/*
 * Carries out the shared input behaviour: keystrokes, paste and backspace become one `userEdit`
 * each, which asks `shouldChangeText`, applies the edit to the buffer, then calls `didChangeText`
 * and `didChangeSelection`. Beginning and ending editing run the subclass hooks around
 * `takeFocus`, `releaseFocus` and `dropFocus` and show or hide the shared keyboard. A strong
 * reference to the view is held across every hook that can call out.
 */
#include "ui/text/TextInput.h"

#include "ui/app/Pasteboard.h"
#include "ui/text/SoftwareKeyboard.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

namespace {
foundation::Rgba rgba(const Color& color) {
    double red = 0, green = 0, blue = 0, alpha = 0;
    color.getRed(red, green, blue, alpha);
    return {red, green, blue, alpha};
}
} // namespace

void TextInput::setSelectedRange(foundation::TextRange range) {
    const auto before = buffer_.selectedRange();
    buffer_.setSelectedRange(range);
    // Only a real change after clamping notifies: moving a cursor already at the end of a 5-unit
    // text to {9, 0} clamps back to {5, 0} and sends nothing.
    if (!(before == buffer_.selectedRange())) {
        didChangeSelection();
    }
}

void TextInput::insertText(const std::string& text) {
    if (isEditing()) {
        // A selection is replaced by the typed text; an empty one inserts at the cursor.
        userEdit(buffer_.selectedRange(), text);
    }
}

void TextInput::deleteBackward() {
    if (!isEditing()) {
        return;
    }
    if (const auto range = buffer_.deletionRange()) {
        userEdit(*range, "");
    }
}

void TextInput::paste() {
    // Nothing happens when the pasteboard has no string or the input is not editing.
    if (const auto pasted = Pasteboard::general().string(); pasted && isEditing()) {
        userEdit(buffer_.selectedRange(), *pasted);
    }
}

void TextInput::setBufferText(std::string text) {
    buffer_.setText(std::move(text));
    attributedText_.reset();
}

// Style -------------------------------------------------------------------------------------------

foundation::AttributedString TextInput::attributedText() const {
    if (attributedText_) {
        return *attributedText_;
    }
    foundation::TextAttributes attributes;
    attributes.fontName = font_.fontName();
    attributes.fontSize = font_.pointSize();
    if (textColor_) {
        // With no text colour, the attributes carry no colour.
        attributes.color = rgba(*textColor_);
    }
    return foundation::AttributedString(text(), attributes);
}

void TextInput::setFont(const Font& font) {
    font_ = font;
    fontDidChange();
}

bool TextInput::userEdit(foundation::TextRange range, const std::string& replacement) {
    if (!shouldChangeText(range, replacement)) {
        return false;
    }
    // The delegate may have changed the text while it was asked; the edit then applies to the
    // text as it now is, or not at all when the range no longer fits.
    if (!buffer_.replace(range, replacement)) {
        return false;
    }
    // Any user edit drops the styled runs set from code, so `attributedText` rebuilds from the
    // font and colour.
    attributedText_.reset();
    // The text notification runs before the selection one, matching the order the delegate
    // expects.
    didChangeText();
    didChangeSelection();
    return true;
}

// Editing order ---------------------------------------------------------------------------------

bool TextInput::beginEditing() {
    auto& view = editingView();
    if (view.isFirstResponder()) {
        // Already editing counts as success without asking the delegate again.
        return true;
    }
    if (!view.canBecomeFirstResponder() || !view.window()) {
        return false;
    }
    const auto keep = view.sharedAs<View>();
    if (!shouldBeginEditing()) {
        return false;
    }
    {
        // The handover object lives only while `takeFocus` runs.
        SoftwareKeyboard::Handover handover;
        if (!takeFocus()) {
            return false;
        }
    }
    didBeginEditing();
    // The keyboard shows only if the field is still first responder, because `didBeginEditing` may
    // have ended editing.
    if (view.isFirstResponder()) {
        SoftwareKeyboard::shared().show(keep, inputView(), inputAccessoryView());
    }
    return true;
}

bool TextInput::resignEditing() {
    auto& view = editingView();
    if (!view.isFirstResponder()) {
        // An input that is not editing just resigns, without the delegate or the keyboard.
        return releaseFocus();
    }
    const auto keep = view.sharedAs<View>();
    if (!shouldEndEditing()) {
        return false;
    }
    // The result of `releaseFocus` is not checked here; once the delegate allows, `finishEditing`
    // always runs.
    releaseFocus();
    finishEditing();
    return true;
}

void TextInput::forceEndEditing() {
    auto& view = editingView();
    if (!view.isFirstResponder()) {
        return;
    }
    const auto keep = view.sharedAs<View>();
    dropFocus();
    finishEditing();
}

void TextInput::finishEditing() {
    didEndEditing();
    // The delegate hears of the end before the keyboard is hidden.
    SoftwareKeyboard::shared().hide(editingView());
}

void TextInput::inputWillMoveToWindow(const std::shared_ptr<Window>& newWindow) {
    // An input leaving its window loses the focus without being asked.
    if (newWindow != editingView().window()) {
        forceEndEditing();
    }
}

} // namespace ui::inline quelvarin_platform
