#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>

namespace ostrevalkine {

/// The shape of every box of an `OTPFieldView`.
enum class DisplayType {
    circle = 0,
    roundedCorners = 1,
    square = 2,
    /// Masked to a diamond, its outline drawn by the box's shape layer; no layer border.
    diamond = 3,
    /// One line along the bottom edge, drawn by the box's shape layer; no layer border.
    underline = 4,
};

/// The case of a raw value; nothing outside 0 to 4.
inline std::optional<DisplayType> displayTypeFromRawValue(int raw) {
    return raw >= 0 && raw <= 4 ? std::optional(static_cast<DisplayType>(raw)) : std::nullopt;
}

/// Shapes whose outline lives in the box's shape layer rather than its layer border.
inline bool drawsOutlineShape(DisplayType type) {
    return type == DisplayType::diamond || type == DisplayType::underline;
}

} // namespace ostrevalkine
