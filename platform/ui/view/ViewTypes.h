#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// How a view lays out its content when its bounds change (raw values as on the platform).
enum class ContentMode {
    scaleToFill = 0,
    scaleAspectFit = 1,
    scaleAspectFill = 2,
    redraw = 3,
    center = 4,
    top = 5,
    bottom = 6,
    left = 7,
    right = 8,
    topLeft = 9,
    topRight = 10,
    bottomLeft = 11,
    bottomRight = 12,
};

/// A view's own layout direction request; `unspecified` follows the application.
enum class SemanticContentAttribute {
    unspecified = 0,
    playback,
    spatial,
    forceLeftToRight,
    forceRightToLeft
};

enum class TintAdjustmentMode { automatic = 0, normal = 1, dimmed = 2 };

/// Which parts of a frame stretch when the superview's size changes.
enum class AutoresizingMask : unsigned {
    none = 0,
    flexibleLeftMargin = 1,
    flexibleWidth = 2,
    flexibleRightMargin = 4,
    flexibleTopMargin = 8,
    flexibleHeight = 16,
    flexibleBottomMargin = 32,
};
constexpr AutoresizingMask operator|(AutoresizingMask a, AutoresizingMask b) {
    return static_cast<AutoresizingMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(AutoresizingMask set, AutoresizingMask flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}
/// Width and height follow the superview's: a view that fills its container.
inline constexpr AutoresizingMask flexibleSize =
    AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight;

/// Accessibility traits, combinable as flags.
enum class AccessibilityTraits : unsigned {
    none = 0,
    button = 1,
    link = 2,
    image = 4,
    selected = 8,
    staticText = 64,
    header = 65536,
    notEnabled = 256,
};
constexpr AccessibilityTraits operator|(AccessibilityTraits a, AccessibilityTraits b) {
    return static_cast<AccessibilityTraits>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

} // namespace ui::inline quelvarin_platform
