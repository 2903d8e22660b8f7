#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class ContextTransitioning;

/// Animates one transition: moves the views of the context and calls `completeTransition` on it
/// when done.
class AnimatedTransitioning {
public:
    virtual ~AnimatedTransitioning() = default;

    /// Seconds the animations take (also the length of animations alongside the transition).
    virtual double transitionDuration(const std::shared_ptr<ContextTransitioning>& context) = 0;
    virtual void animateTransition(const std::shared_ptr<ContextTransitioning>& context) = 0;
    /// After the transition ended, with whether it took place.
    virtual void animationEnded(bool transitionCompleted) { (void)transitionCompleted; }
};

} // namespace ui::inline quelvarin_platform
