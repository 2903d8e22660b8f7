#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class ViewController;

/// How a presented controller covers its presenter (raw values as on the platform).
enum class ModalPresentationStyle {
    automatic = -2,
    fullScreen = 0,
    pageSheet = 1,
    formSheet = 2,
    currentContext = 3,
    custom = 4,
    overFullScreen = 5,
    overCurrentContext = 6,
};

/// The built-in animation of a presentation that has no animator of its own.
enum class ModalTransitionStyle { coverVertical = 0, flipHorizontal = 1, crossDissolve = 2, partialCurl = 3 };

/// Why `present` did nothing. The platform refuses silently (a console warning at most); the
/// presenter keeps the last refusal so callers and tests can see it.
struct PresentationRefusal {
    enum class Reason {
        /// The presenter's view is not in a window.
        notInWindow,
        /// The presenter (or the controller that hosts its presentations) already presents one.
        alreadyPresenting,
        /// The controller to present is already presented, or is a child of another controller.
        alreadyPresented,
    };
    Reason reason = Reason::notInWindow;
    /// The controller that was not shown.
    std::weak_ptr<ViewController> refused;
};

/// The built-in transitions (push, pop, present, dismiss) take this long when animated.
inline constexpr double defaultTransitionDuration = 0.3;

} // namespace ui::inline quelvarin_platform
