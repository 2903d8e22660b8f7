#pragma once

#include "foundation/TextRange.h"
#include "ui/text/TextBuffer.h"
#include "ui/text/TextInputTraits.h"

#include <memory>
#include <string>

namespace ui {

class View;

/// What text fields and text views share: the keyboard traits, the text with its selection, and
/// the keystrokes the keyboard sends while the input is first responder. Every user edit asks
/// `shouldChangeText` (the delegate) and is applied only when allowed, then `didChangeText` runs;
/// changes from code send nothing.
class TextInput {
public:
    virtual ~TextInput() = default;

    // Keyboard traits.
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    TextAutocorrectionType autocorrectionType() const { return autocorrectionType_; }
    void setAutocorrectionType(TextAutocorrectionType type) { autocorrectionType_ = type; }
    TextAutocapitalizationType autocapitalizationType() const { return autocapitalizationType_; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { autocapitalizationType_ = type; }
    TextSpellCheckingType spellCheckingType() const { return spellCheckingType_; }
    void setSpellCheckingType(TextSpellCheckingType type) { spellCheckingType_ = type; }
    /// One of `TextContentType` (empty when none).
    const std::string& textContentType() const { return textContentType_; }
    void setTextContentType(std::string type) { textContentType_ = std::move(type); }
    bool enablesReturnKeyAutomatically() const { return enablesReturnKey_; }
    void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKey_ = enables; }
    bool isSecureTextEntry() const { return secure_; }
    virtual void setSecureTextEntry(bool secure) { secure_ = secure; }
    /// Replaces the keyboard while editing (its height is the keyboard's).
    const std::shared_ptr<View>& inputView() const { return inputView_; }
    void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
    /// Shown above the keyboard while editing.
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    // Text and selection (UTF-16 units).
    const std::string& text() const { return buffer_.text(); }
    bool hasText() const { return !buffer_.text().empty(); }
    foundation::TextRange selectedRange() const { return buffer_.selectedRange(); }
    /// Moves the cursor or selection (clamped to whole characters).
    void setSelectedRange(foundation::TextRange range);

    /// True while the input is first responder (the keyboard types into it).
    virtual bool isEditing() const = 0;
    /// A keystroke (or a dictated word) at the selection. Ignored unless editing.
    virtual void insertText(const std::string& text);
    /// Backspace: removes the selection or the character before the cursor. Ignored unless
    /// editing. Subclasses may override (and call the base to delete).
    virtual void deleteBackward();
    /// The Return key.
    virtual void insertReturn() = 0;
    /// Inserts the general pasteboard's text as one edit. Ignored unless editing.
    void paste();

protected:
    /// Sets the text from code: the cursor goes to the end, nothing is sent.
    void setBufferText(std::string text);
    /// One user edit through the delegate; false when refused or when the range is invalid.
    bool userEdit(foundation::TextRange range, const std::string& replacement);
    /// Asks the delegate about a user edit (allowed when there is none).
    virtual bool shouldChangeText(foundation::TextRange range, const std::string& replacement) = 0;
    /// After a user edit was applied.
    virtual void didChangeText() = 0;
    /// After the selection moved.
    virtual void didChangeSelection() {}

private:
    TextBuffer buffer_;
    KeyboardType keyboardType_ = KeyboardType::defaultType;
    ReturnKeyType returnKeyType_ = ReturnKeyType::defaultType;
    TextAutocorrectionType autocorrectionType_ = TextAutocorrectionType::defaultType;
    TextAutocapitalizationType autocapitalizationType_ = TextAutocapitalizationType::sentences;
    TextSpellCheckingType spellCheckingType_ = TextSpellCheckingType::defaultType;
    std::string textContentType_;
    bool enablesReturnKey_ = false;
    bool secure_ = false;
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> inputAccessoryView_;
};

} // namespace ui
