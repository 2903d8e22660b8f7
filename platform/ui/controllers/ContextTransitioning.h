#pragma once

#include "ui/controllers/PresentationTypes.h"
#include "ui/geometry/Rect.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class View;
class ViewController;

/// Which side of a transition: the controller going away (`from`) or coming (`to`).
enum class TransitionKey { from, to };

/// What an animator is given to run one transition: the controllers and views involved, the
/// container the views animate in, their frames, and the call that reports the end.
class ContextTransitioning {
public:
    virtual ~ContextTransitioning() = default;

    virtual std::shared_ptr<ViewController> viewController(TransitionKey key) const = 0;
    /// The view of that controller.
    virtual std::shared_ptr<View> view(TransitionKey key) const = 0;
    /// The view the transition happens in.
    virtual std::shared_ptr<View> containerView() const = 0;
    /// Where `controller`'s view starts (an empty rectangle when it is not known).
    virtual Rect initialFrame(const std::shared_ptr<ViewController>& controller) const = 0;
    /// Where `controller`'s view ends (an empty rectangle when it leaves the screen).
    virtual Rect finalFrame(const std::shared_ptr<ViewController>& controller) const = 0;
    virtual bool isAnimated() const = 0;
    virtual bool isInteractive() const = 0;
    virtual ModalPresentationStyle presentationStyle() const = 0;
    /// True once an interaction driving the transition has been cancelled.
    virtual bool transitionWasCancelled() const = 0;

    /// Interaction progress, 0 to 1 (kept for readers; the views already hold their end values).
    virtual void updateInteractiveTransition(double percentComplete) = 0;
    virtual void finishInteractiveTransition() = 0;
    virtual void cancelInteractiveTransition() = 0;
    /// The animator reports the end of its animations: true when the transition took place.
    virtual void completeTransition(bool didComplete) = 0;
};

} // namespace ui::inline quelvarin_platform
