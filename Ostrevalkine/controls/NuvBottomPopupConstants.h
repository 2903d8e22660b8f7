#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string_view>

namespace ostrevalkine {

/// The bottom pop-up sheet's attribute defaults.
struct NuvBottomPopupConstants {
    static constexpr double kDefaultHeight = 377;
    /// Kept for hosts; the sheet itself never reads it.
    static constexpr double kDefaultHeightMax = 377;
    static constexpr double kDefaultTopCornerRadius = 10;
    /// Seconds.
    static constexpr double kDefaultPresentDuration = 0.5;
    /// Seconds.
    static constexpr double kDefaultDismissDuration = 0.5;
    static constexpr bool dismissInteractively = true;
    static constexpr bool shouldBeganDismiss = true;
    static constexpr double kDimmingViewDefaultAlphaValue = 0.5;
    static constexpr std::string_view defaultPopupViewAccessibilityIdentifier = "bottomPopupView";
};

} // namespace ostrevalkine
