#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class AnimatedTransitioning;
class InteractiveTransitioning;
class PresentationController;
class ViewController;

/// Supplies a controller's custom presentation objects. Every member is optional: null keeps the
/// built-in behaviour. Held weakly by the controller.
class TransitioningDelegate {
public:
    virtual ~TransitioningDelegate() = default;

    /// Asked only for the `custom` presentation style.
    virtual std::shared_ptr<PresentationController>
    presentationController(const std::shared_ptr<ViewController>& presented,
                           const std::shared_ptr<ViewController>& presenting,
                           const std::shared_ptr<ViewController>& source) {
        (void)presented, (void)presenting, (void)source;
        return nullptr;
    }
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ViewController>& presented,
                                    const std::shared_ptr<ViewController>& presenting,
                                    const std::shared_ptr<ViewController>& source) {
        (void)presented, (void)presenting, (void)source;
        return nullptr;
    }
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ViewController>& dismissed) {
        (void)dismissed;
        return nullptr;
    }
    /// Asked when an animated dismissal has an animator; a result makes the dismissal interactive.
    virtual std::shared_ptr<InteractiveTransitioning>
    interactionControllerForDismissal(const std::shared_ptr<AnimatedTransitioning>& animator) {
        (void)animator;
        return nullptr;
    }
};

} // namespace ui::inline quelvarin_platform
