/*
 * Reads numbers from the front of a text one step at a time. Each scan first skips white space and
 * line breaks by whole UTF-8 characters, then moves `location_` past what it read. `isAtEnd` looks
 * ahead the same way without moving.
 */
#include "foundation/Scanner.h"

#include "foundation/CharacterSet.h"

#include <limits>

namespace foundation::inline quelvarin_platform {

namespace {
std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    // Continuation bytes, 0x80 to 0xBF, fall below 0xC0 and count as 1.
    return lead >= 0xC0 ? 2 : 1;
}
} // namespace

void Scanner::skipWhitespace() {
    const auto& skipped = CharacterSet::whitespacesAndNewlines();
    while (location_ < text_.size()) {
        // The minimum keeps a sequence cut off by the end of the text inside the string.
        const std::size_t length =
            std::min(sequenceLength(static_cast<unsigned char>(text_[location_])), text_.size() - location_);
        const std::string_view character = std::string_view(text_).substr(location_, length);
        if (!skipped.containsAll(character)) {
            return;
        }
        location_ += length;
    }
}

std::optional<std::uint64_t> Scanner::scanHexInt64() {
    // Saved before white space is skipped, so a failed scan leaves even the white space unread.
    const std::size_t start = location_;
    skipWhitespace();
    std::size_t at = location_;
    // The prefix counts only when a digit follows: in "0xg" the scan reads 0 and stops at the "x".
    const bool prefixed = text_.size() - at > 2 && text_[at] == '0' &&
                          (text_[at + 1] == 'x' || text_[at + 1] == 'X') &&
                          hexDigit(text_[at + 2]).has_value();
    if (prefixed) {
        at += 2;
    }
    if (at >= text_.size() || !hexDigit(text_[at])) {
        location_ = start;
        return std::nullopt;
    }
    std::uint64_t value = 0;
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    for (; at < text_.size(); ++at) {
        const auto digit = hexDigit(text_[at]);
        if (!digit) {
            break;
        }
        // Shifting a value above largest >> 4 would lose bits, so the value sticks at the largest.
        // After sixteen digits of "10000000000000000" it is 0x1000000000000000, and the
        // seventeenth digit makes it the maximum.
        value = value > (largest >> 4) ? largest : (value << 4) | *digit;
    }
    location_ = at;
    return value;
}

bool Scanner::isAtEnd() const {
    // A copy, so a const check can skip white space without moving this scanner.
    Scanner rest(*this);
    rest.skipWhitespace();
    return rest.location_ >= text_.size();
}

} // namespace foundation::inline quelvarin_platform
