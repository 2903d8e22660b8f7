#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// A width and height in points.
struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

} // namespace ui::inline quelvarin_platform
