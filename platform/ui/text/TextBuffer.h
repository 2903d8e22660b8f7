#pragma once

#include "foundation/TextRange.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui::inline quelvarin_platform {

/// The text of an input and its selection, both in UTF-16 units as the platform counts them. The
/// selection never splits a character (a grapheme cluster); an empty selection is the cursor.
class TextBuffer {
public:
    const std::string& text() const { return text_; }
    /// Replaces everything; the cursor goes to the end.
    void setText(std::string text);
    std::size_t length() const { return length_; }
    foundation::TextRange selectedRange() const { return selection_; }
    /// Clamped to the text and widened to whole characters.
    void setSelectedRange(foundation::TextRange range);
    /// What Backspace removes: the selection when there is one, else the character before the
    /// cursor (an emoji with its modifiers is one); nothing at the start.
    std::optional<foundation::TextRange> deletionRange() const;
    /// Replaces `range` and puts the cursor after the replacement. False (and nothing changes)
    /// when the range is outside the text or splits a character.
    bool replace(foundation::TextRange range, std::string_view replacement);

private:
    /// The UTF-16 offsets where characters start, plus the length.
    bool isBoundary(std::size_t offset) const;

    std::string text_;
    std::size_t length_ = 0;
    foundation::TextRange selection_{0, 0};
};

} // namespace ui::inline quelvarin_platform
