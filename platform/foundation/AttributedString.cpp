/*
 * Stores text as a UTF-8 string plus a list of pieces laid end to end, each a UTF-16 length with
 * one set of attributes. Every append or attribute change edits the pieces, then calls coalesce,
 * which drops empty pieces and joins equal neighbours. That lets runs() report the pieces directly
 * with their positions. Attribute edits first split pieces at both ends of the range, so the
 * change covers exactly that range.
 */
#include "foundation/AttributedString.h"

#include "foundation/Text.h"

namespace foundation::inline quelvarin_platform {

void TextAttributes::merge(const TextAttributes& other) {
    // Only set fields are copied, so merge can set a field but never clear one.
    const auto take = [](auto& mine, const auto& theirs) {
        if (theirs) {
            mine = theirs;
        }
    };
    take(fontName, other.fontName);
    take(fontSize, other.fontSize);
    take(bold, other.bold);
    take(italic, other.italic);
    take(underline, other.underline);
    take(color, other.color);
    take(paragraphStyle, other.paragraphStyle);
    take(link, other.link);
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes) {
    // Empty text adds no piece, so a string built from empty text equals a default one.
    append(text, attributes);
}

// Sums piece lengths, which count UTF-16 units rather than the bytes of text_.
std::size_t AttributedString::length() const {
    std::size_t total = 0;
    for (const auto& piece : pieces_) {
        total += piece.length;
    }
    return total;
}

std::vector<AttributedString::Run> AttributedString::runs() const {
    std::vector<Run> runs;
    std::size_t location = 0;
    for (const auto& piece : pieces_) {
        runs.push_back({{location, piece.length}, piece.attributes});
        location += piece.length;
    }
    return runs;
}

TextAttributes AttributedString::attributes(std::size_t index) const {
    // A linear search over freshly built runs; an index at or past the end matches no run and
    // yields empty attributes.
    for (const auto& run : runs()) {
        if (run.range.contains(index)) {
            return run.attributes;
        }
    }
    return {};
}

void AttributedString::append(const AttributedString& other) {
    text_ += other.text_;
    pieces_.insert(pieces_.end(), other.pieces_.begin(), other.pieces_.end());
    // The two pieces lists may meet with equal attributes, and coalesce joins them.
    coalesce();
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
    if (text.empty()) {
        return;
    }
    text_ += text;
    pieces_.push_back({utf16Length(text), attributes});
    coalesce();
}

// For example, with pieces [5, 3] and index 7, the second piece splits into 2 and 1 and the call
// returns 2. An index on a boundary returns that piece unsplit, and one at or past the end returns
// pieces_.size().
std::size_t AttributedString::splitAt(std::size_t index) {
    std::size_t location = 0;
    for (std::size_t piece = 0; piece < pieces_.size(); ++piece) {
        if (location == index) {
            return piece;
        }
        const std::size_t length = pieces_[piece].length;
        if (index < location + length) {
            Piece tail{location + length - index, pieces_[piece].attributes};
            pieces_[piece].length = index - location;
            pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(piece) + 1, std::move(tail));
            return piece + 1;
        }
        location += length;
    }
    return pieces_.size();
}

template <class Change>
bool AttributedString::change(TextRange range, Change change) {
    // The range must lie inside the text; comparing against length minus location avoids overflow
    // in location plus length.
    if (!range.found() || range.location > length() || range.length > length() - range.location) {
        return false;
    }
    const std::size_t first = splitAt(range.location);
    // The end split inserts only at or after `first`, so `first` stays valid; an empty range gives
    // first == last, changes nothing and still succeeds.
    const std::size_t last = splitAt(range.end());
    for (std::size_t piece = first; piece < last; ++piece) {
        change(pieces_[piece].attributes);
    }
    coalesce();
    return true;
}

bool AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    return change(range, [&](TextAttributes& current) { current.merge(attributes); });
}

bool AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    return change(range, [&](TextAttributes& current) { current = attributes; });
}

void AttributedString::coalesce() {
    std::vector<Piece> merged;
    for (auto& piece : pieces_) {
        // For example, [2 bold, 3 bold, 0 plain, 1 plain] becomes [5 bold, 1 plain].
        if (piece.length == 0) {
            continue;
        }
        if (!merged.empty() && merged.back().attributes == piece.attributes) {
            merged.back().length += piece.length;
        } else {
            merged.push_back(std::move(piece));
        }
    }
    pieces_ = std::move(merged);
}

} // namespace foundation::inline quelvarin_platform
