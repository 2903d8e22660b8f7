#pragma once

#include "foundation/AttributedString.h"
#include "foundation/TextRange.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/text/TextBuffer.h"
#include "ui/text/TextInputTraits.h"
#include "ui/view/TextTypes.h"

#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

class View;
class Window;

/// What text fields and text views share: the keyboard traits, the text with its selection and
/// style, the keystrokes the keyboard sends while the input is first responder, and the editing
/// order. Every user edit asks `shouldChangeText` (the delegate) and is applied only when allowed,
/// then `didChangeText` runs; changes from code send nothing.
///
/// Editing order: begin (`shouldBeginEditing`, a refusal stops here; the view becomes its window's
/// one first responder, the previous one resigning first; `didBeginEditing`; the keyboard shows);
/// end (`shouldEndEditing`, a refusal keeps the focus unless forced; `didEndEditing`; the keyboard
/// hides unless another input takes it). An input leaving its window ends editing unasked.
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

    // Text style.
    /// The stored styled text when set, else the text in the input's font and colour.
    foundation::AttributedString attributedText() const;
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    std::optional<Color> textColor() const { return textColor_; }
    void setTextColor(std::optional<Color> color) { textColor_ = std::move(color); }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { textAlignment_ = alignment; }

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
    explicit TextInput(Font font)
        : font_(std::move(font)) {}

    /// Sets the text from code: the cursor goes to the end, styled runs are dropped, nothing is
    /// sent.
    void setBufferText(std::string text);
    /// Keeps the runs of styled text just set from code (its string is the text).
    void keepStyledText(const foundation::AttributedString& text) { attributedText_ = text; }
    /// The styled text set from code, while the text is still its string.
    const std::optional<foundation::AttributedString>& styledText() const { return attributedText_; }
    /// One user edit through the delegate; false when refused or when the range is invalid.
    bool userEdit(foundation::TextRange range, const std::string& replacement);
    /// Asks the delegate about a user edit (allowed when there is none).
    virtual bool shouldChangeText(foundation::TextRange range, const std::string& replacement) = 0;
    /// After a user edit was applied.
    virtual void didChangeText() = 0;
    /// After the selection moved.
    virtual void didChangeSelection() {}
    /// After the font changed.
    virtual void fontDidChange() {}

    // The editing order (see above); the view's responder overrides call these.
    bool beginEditing();
    /// Ends editing when allowed; an input that is not editing just resigns.
    bool resignEditing();
    /// Ends editing without asking (a forced `endEditing`, or leaving the window).
    void forceEndEditing();
    /// Before the view moves to `newWindow`.
    void inputWillMoveToWindow(const std::shared_ptr<Window>& newWindow);

    // Hooks of the editing order.
    /// The view that is this input.
    virtual View& editingView() = 0;
    /// The view's own responder changes (its base class's become, resign and forced resign).
    virtual bool takeFocus() = 0;
    virtual bool releaseFocus() = 0;
    virtual void dropFocus() = 0;
    /// The delegate's questions and news (allowed, and nothing to tell, without a delegate).
    virtual bool shouldBeginEditing() { return true; }
    virtual void didBeginEditing() {}
    virtual bool shouldEndEditing() { return true; }
    virtual void didEndEditing() {}

private:
    /// Tells and hides the keyboard once the focus is gone (asked or not).
    void finishEditing();

    TextBuffer buffer_;
    std::optional<foundation::AttributedString> attributedText_;
    Font font_;
    std::optional<Color> textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::natural;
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

} // namespace ui::inline quelvarin_platform
