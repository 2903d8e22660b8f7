#pragma once

#include "dispatch/RequiresCpp20.h"

#include <compare>
#include <string>

namespace ui::inline quelvarin_platform {

/// A row (or item) in a section of a list.
struct IndexPath {
    int section = 0;
    int row = 0;

    /// The row under the name collections use.
    int item() const { return row; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    std::string description() const {
        return "[" + std::to_string(section) + ", " + std::to_string(row) + "]";
    }

    auto operator<=>(const IndexPath&) const = default;
};

} // namespace ui::inline quelvarin_platform
