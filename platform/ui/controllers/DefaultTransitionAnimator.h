#pragma once

#include "foundation/Object.h"
#include "ui/controllers/AnimatedTransitioning.h"
#include "ui/controllers/PresentationTypes.h"

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {

class View;

/// The platform's own animations, each `defaultTransitionDuration` long: a presentation slides up
/// from the bottom edge (cross-dissolve fades in; the other styles slide) and its dismissal slides
/// down or fades out; a push slides the new screen in from the trailing edge while the old one
/// moves a third of the way out, a pop the reverse.
class DefaultTransitionAnimator : public foundation::Object, public AnimatedTransitioning {
    FOUNDATION_OBJECT(DefaultTransitionAnimator)
public:
    enum class Kind { present, dismiss, push, pop };

    double transitionDuration(const std::shared_ptr<ContextTransitioning>& context) override;
    void animateTransition(const std::shared_ptr<ContextTransitioning>& context) override;
    void animationEnded(bool transitionCompleted) override;

protected:
    DefaultTransitionAnimator(Kind kind, ModalTransitionStyle style)
        : kind_(kind)
        , style_(style) {}

private:
    void animatePresentation(ContextTransitioning& context, std::function<void(bool)> done);
    void animateDismissal(ContextTransitioning& context, std::function<void(bool)> done);
    void animateNavigation(ContextTransitioning& context, std::function<void(bool)> done);

    Kind kind_;
    ModalTransitionStyle style_;
    /// The view that faded out, given its opacity back once it has left the screen.
    std::weak_ptr<View> faded_;
};

} // namespace ui::inline quelvarin_platform
