#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// Reads values from the front of a text, skipping white space and line breaks before each one.
class Scanner {
public:
    explicit Scanner(std::string_view text)
        : text_(text) {}

    /// An unsigned hexadecimal number: an optional "0x"/"0X", then the longest run of hex digits
    /// (either case). Nothing, and the position unchanged, when no digit comes first. A number
    /// beyond 64 bits reads as the largest value, its digits consumed.
    std::optional<std::uint64_t> scanHexInt64();
    bool isAtEnd() const;
    /// Bytes read so far.
    std::size_t location() const { return location_; }

private:
    void skipWhitespace();

    std::string text_;
    std::size_t location_ = 0;
};

} // namespace foundation::inline quelvarin_platform
