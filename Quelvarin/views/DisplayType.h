#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>

namespace quelvarin {

/// The shape of every box of an `OTPFieldView`.
enum class DisplayType {
    circle = 0,
    roundedSquare = 1,
    square = 2,
    /// Masked to a diamond, its outline drawn by a shape layer; no layer border.
    diamond = 3,
    /// One line along the bottom edge, drawn by a shape layer; no layer border.
    bottomLine = 4,
};

/// The case of a raw value; nothing outside 0 to 4.
inline std::optional<DisplayType> displayTypeFromRawValue(int raw) {
    return raw >= 0 && raw <= 4 ? std::optional(static_cast<DisplayType>(raw)) : std::nullopt;
}

/// Shapes whose outline lives in the box's `shapeLayer` rather than its layer border.
inline bool drawsShape(DisplayType type) {
    return type == DisplayType::diamond || type == DisplayType::bottomLine;
}

} // namespace quelvarin
