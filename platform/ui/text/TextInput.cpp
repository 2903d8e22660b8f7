#include "ui/text/TextInput.h"

#include "ui/app/Pasteboard.h"

namespace ui {

void TextInput::setSelectedRange(foundation::TextRange range) {
    const auto before = buffer_.selectedRange();
    buffer_.setSelectedRange(range);
    if (!(before == buffer_.selectedRange())) {
        didChangeSelection();
    }
}

void TextInput::insertText(const std::string& text) {
    if (isEditing()) {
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
    if (const auto pasted = Pasteboard::general().string(); pasted && isEditing()) {
        userEdit(buffer_.selectedRange(), *pasted);
    }
}

void TextInput::setBufferText(std::string text) {
    buffer_.setText(std::move(text));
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
    didChangeText();
    didChangeSelection();
    return true;
}

} // namespace ui
