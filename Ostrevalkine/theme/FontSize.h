#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>

namespace ostrevalkine {

/// The library's font sizes in points; the raw value of `xN` is N.
enum class FontSize { x10, x11, x12, x13, x14, x15, x16, x17, x18, x20, x22, x25, x28, x34 };

/// The size in points.
double rawValue(FontSize size);
/// The case whose raw value is exactly `raw`, or nothing (19 gives nothing, 20 gives `x20`).
std::optional<FontSize> fontSizeFromRawValue(double raw);

} // namespace ostrevalkine
