#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstddef>
#include <limits>

namespace foundation::inline quelvarin_platform {

/// A range of a text in UTF-16 code units, as the platform's text APIs count (an emoji outside
/// the basic plane is 2 units). A search that finds nothing gives `location == notFound`.
struct TextRange {
    static constexpr std::size_t notFound = std::numeric_limits<std::size_t>::max();

    std::size_t location = notFound;
    std::size_t length = 0;

    bool found() const { return location != notFound; }
    std::size_t end() const { return location + length; }
    bool contains(std::size_t index) const { return found() && index >= location && index < end(); }

    bool operator==(const TextRange&) const = default;
};

} // namespace foundation::inline quelvarin_platform
