#pragma once

#include "ui/gestures/SwipeDirection.h"
#include "ui/view/GestureRecognizer.h"

#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

class Window;

/// Delivers a finger's gesture to a window as the platform does: the window's hit test finds the
/// view under the finger; the touch goes to the first touch-tracking view (control, table,
/// collection, text view) on the way up from it, while the enabled recognisers of the matching
/// kind on that way compete, the deepest first (then in the order added). A recogniser that
/// recognises takes the touch (`cancelsTouchesInView`: the tracking view is told the touch was
/// cancelled); otherwise the touch ends normally. Tap recognisers above a control never see a tap
/// on it. Recognisers return to `possible` when the gesture is over. Time does not move: a long
/// press runs its states at once. Points are in window coordinates.
class InputDispatcher {
public:
    /// What the window's hit test found (null when nothing takes touches there).
    static std::shared_ptr<View> tap(Window& window, Point point, int taps = 1);
    /// A held finger; `states` are the long-press states it goes through (began, changed, ended…).
    static std::shared_ptr<View> longPress(Window& window, Point point,
                                           const std::vector<GestureRecognizer::State>& states);
    /// A quick flick from `start` towards `direction`.
    static std::shared_ptr<View> swipe(Window& window, Point start, SwipeDirection direction);
    /// A drag from `start` through each translation (relative to the start), ending at the last
    /// one with `velocity` (points per second). Without a pan recogniser, the nearest scroll view
    /// is dragged (and glides on at `velocity` on the clock).
    static std::shared_ptr<View> pan(Window& window, Point start, const std::vector<Point>& translations,
                                     Point velocity);

    /// Distance a swipe travels.
    static constexpr double swipeDistance = 120;
};

} // namespace ui::inline quelvarin_platform
