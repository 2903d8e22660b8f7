#pragma once

#include "ui/gestures/SwipeDirection.h"
#include "ui/view/GestureRecognizer.h"

namespace ui::inline quelvarin_platform {

/// Recognises a swipe in one of its directions (right unless set); ended at once.
class SwipeGestureRecognizer : public GestureRecognizer {
    FOUNDATION_OBJECT(SwipeGestureRecognizer)
public:
    SwipeDirection direction() const { return direction_; }
    void setDirection(SwipeDirection direction) { direction_ = direction; }
    /// The direction of the swipe being recognised.
    SwipeDirection lastDirection() const { return lastDirection_; }
    void setLastDirection(SwipeDirection direction) { lastDirection_ = direction; }

protected:
    SwipeGestureRecognizer() = default;
    explicit SwipeGestureRecognizer(Action action) { addTarget(std::move(action)); }

private:
    SwipeDirection direction_ = SwipeDirection::right;
    SwipeDirection lastDirection_ = SwipeDirection::right;
};

} // namespace ui::inline quelvarin_platform
