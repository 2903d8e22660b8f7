#pragma once

#include "dispatch/RequiresCpp20.h"

namespace foundation::inline quelvarin_platform {

/// Horizontal text alignment (raw values as on the platform: natural is 4).
enum class TextAlignment { left = 0, center = 1, right = 2, justified = 3, natural = 4 };

/// How lines break and how a line that does not fit ends (raw values as on the platform).
enum class LineBreakMode {
    byWordWrapping = 0,
    byCharWrapping = 1,
    byClipping = 2,
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5,
};

/// How the lines of a paragraph are placed. In attributed text the style at a paragraph's first
/// character holds for the whole paragraph.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;

    bool operator==(const ParagraphStyle&) const = default;
};

} // namespace foundation::inline quelvarin_platform
