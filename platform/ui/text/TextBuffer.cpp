/*
 * Holds a string with its length and a selection, both counted in UTF-16 units, and keeps
 * selections and replacements on grapheme boundaries. Boundaries are found by walking
 * `foundation::graphemes` from the start. `setText` and `replace` recompute the length and move
 * the cursor, `setSelectedRange` widens ranges outward, and `deletionRange` picks what Backspace
 * removes.
 */
#include "ui/text/TextBuffer.h"

#include "foundation/Text.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

void TextBuffer::setText(std::string text) {
    text_ = std::move(text);
    length_ = foundation::utf16Length(text_);
    selection_ = {length_, 0};
}

bool TextBuffer::isBoundary(std::size_t offset) const {
    // Offset 0 and the length are boundaries without walking, so both widening loops below always
    // stop.
    if (offset == 0 || offset == length_) {
        return true;
    }
    std::size_t position = 0;
    for (const auto& character : foundation::graphemes(text_)) {
        position += foundation::utf16Length(character);
        if (position == offset) {
            return true;
        }
        // Stepping past the offset means it lies inside a cluster: with a 4-unit cluster at 0,
        // offset 2 fails when position reaches 4.
        if (position > offset) {
            return false;
        }
    }
    return false;
}

void TextBuffer::setSelectedRange(foundation::TextRange range) {
    // A not-found or too-large location becomes the end: location 9 in a text of length 5 gives
    // the cursor at 5.
    std::size_t start = std::min(range.found() ? range.location : length_, length_);
    std::size_t end = std::min(start + range.length, length_);
    while (!isBoundary(start)) {
        --start;
    }
    while (!isBoundary(end)) {
        ++end;
    }
    selection_ = {start, end - start};
}

std::optional<foundation::TextRange> TextBuffer::deletionRange() const {
    if (selection_.length > 0) {
        return selection_;
    }
    if (selection_.location == 0) {
        return std::nullopt;
    }
    const auto before = foundation::substring(text_, {0, selection_.location});
    if (!before) {
        return std::nullopt;
    }
    const auto characters = foundation::graphemes(*before);
    if (characters.empty()) {
        return std::nullopt;
    }
    // A 2-unit cluster just before a cursor at 5 gives the range {3, 2}.
    const std::size_t last = foundation::utf16Length(characters.back());
    return foundation::TextRange{selection_.location - last, last};
}

bool TextBuffer::replace(foundation::TextRange range, std::string_view replacement) {
    // A failing check returns before anything is assigned, so text, length and selection stay as
    // they were.
    if (!range.found() || range.end() > length_ || !isBoundary(range.location) || !isBoundary(range.end())) {
        return false;
    }
    auto replaced = foundation::replacingCharacters(text_, range, replacement);
    if (!replaced) {
        return false;
    }
    text_ = std::move(*replaced);
    length_ = foundation::utf16Length(text_);
    selection_ = {range.location + foundation::utf16Length(replacement), 0};
    return true;
}

} // namespace ui::inline quelvarin_platform
