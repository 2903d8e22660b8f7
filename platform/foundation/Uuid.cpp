/*
 * Makes random version-4 UUIDs and converts them to and from the 36-character text with dashes at
 * 8, 13, 18 and 23. Parsing and printing both use `dashPositions`. Parsing steps two characters at
 * a time and expects a dash at each dash position. Printing inserts a dash whenever the text built
 * so far reaches one.
 */
#include "foundation/Uuid.h"

#include "foundation/Scanner.h"

#include <random>

namespace foundation::inline quelvarin_platform {

namespace {
constexpr std::size_t dashPositions[] = {8, 13, 18, 23};
constexpr std::size_t textLength = 36;

bool isDashPosition(std::size_t index) {
    for (const std::size_t dash : dashPositions) {
        if (index == dash) {
            return true;
        }
    }
    return false;
}
} // namespace

Uuid::Uuid() {
    std::random_device source;
    // Each draw fills four bytes, low byte first, so 16 bytes take four draws.
    for (std::size_t index = 0; index < bytes_.size(); index += 4) {
        const auto word = source();
        for (std::size_t part = 0; part < 4; ++part) {
            bytes_[index + part] = static_cast<std::uint8_t>(word >> (8 * part));
        }
    }
    // Byte 6 becomes text positions 14 and 15, so character 14 is always '4'. Byte 8 starts at
    // position 19, which is therefore one of '8', '9', 'A' or 'B'.
    bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40); // version 4
    bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80); // RFC 4122 variant
}

std::optional<Uuid> Uuid::fromString(std::string_view text) {
    if (text.size() != textLength) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    std::size_t byte = 0;
    // Each dash shifts later pairs by one. The pair starts run 0, 2, 4, 6, 9, 11, 14, and so on up
    // to 34, which gives exactly 16 bytes.
    for (std::size_t index = 0; index < textLength; index += 2) {
        if (isDashPosition(index)) {
            if (text[index] != '-') {
                return std::nullopt;
            }
            ++index;
        }
        const std::string_view pair = text.substr(index, 2);
        // Both characters are checked first, so the scanner only sees two hex digits. Either case
        // is accepted, and printing uses uppercase, so lowercase input comes back uppercase.
        const bool hex = pair.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
        if (!hex) {
            return std::nullopt;
        }
        bytes[byte++] = static_cast<std::uint8_t>(*Scanner(pair).scanHexInt64());
    }
    return Uuid(bytes);
}

std::string Uuid::uuidString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(textLength);
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        // Dashes go in when the text reaches 8, 13, 18 and 23 characters, which gives 32 digits
        // plus 4 dashes.
        if (isDashPosition(text.size())) {
            text += '-';
        }
        text += digits[bytes_[index] >> 4];
        text += digits[bytes_[index] & 0x0F];
    }
    return text;
}

} // namespace foundation::inline quelvarin_platform
