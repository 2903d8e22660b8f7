/*
 * Runs the platform's default modal and navigation transitions. animateTransition picks a routine
 * by the kind given at construction. Each routine places views in the context's container,
 * animates them over defaultTransitionDuration and then calls done. If a needed view or the
 * container is missing, a routine reports failure at once instead. A cross-dissolve dismissal
 * records the faded view so that animationEnded can restore its opacity.
 */
#include "ui/controllers/DefaultTransitionAnimator.h"

#include "ui/controllers/ContextTransitioning.h"
#include "ui/controllers/ViewController.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

double DefaultTransitionAnimator::transitionDuration(const std::shared_ptr<ContextTransitioning>&) {
    return defaultTransitionDuration;
}

void DefaultTransitionAnimator::animateTransition(const std::shared_ptr<ContextTransitioning>& context) {
    // Weak: the transition belongs to whoever runs it, and ends with it.
    auto done = [weak = std::weak_ptr<ContextTransitioning>(context)](bool) {
        if (const auto running = weak.lock()) {
            running->completeTransition(!running->transitionWasCancelled());
        }
    };
    switch (kind_) {
    case Kind::present:
        animatePresentation(*context, std::move(done));
        break;
    case Kind::dismiss:
        animateDismissal(*context, std::move(done));
        break;
    case Kind::push:
    case Kind::pop:
        animateNavigation(*context, std::move(done));
        break;
    }
}

// Only a view that is no longer in any superview gets alpha 1 back; a view still in the hierarchy
// is left as it is.
void DefaultTransitionAnimator::animationEnded(bool) {
    if (auto view = faded_.lock(); view && !view->superview()) {
        view->setAlpha(1);
    }
}

void DefaultTransitionAnimator::animatePresentation(ContextTransitioning& context,
                                                    std::function<void(bool)> done) {
    const auto to = context.view(TransitionKey::to);
    const auto container = context.containerView();
    if (!to || !container) {
        done(false);
        return;
    }
    // Both presentation styles end at the frame the context gives for the presented controller.
    const auto final = context.finalFrame(context.viewController(TransitionKey::to));
    container->addSubview(to);
    if (style_ == ModalTransitionStyle::crossDissolve) {
        to->setFrame(final);
        to->setAlpha(0);
        View::animate(
            defaultTransitionDuration, [&] { to->setAlpha(1); }, std::move(done));
        return;
    }
    // The view starts one container height lower, just below the bottom edge, then slides up.
    // Example: a final frame at y 0 in an 800-high container starts at y 800.
    to->setFrame(final.offsetBy(0, container->bounds().height()));
    View::animate(
        defaultTransitionDuration, [&] { to->setFrame(final); }, std::move(done));
}

void DefaultTransitionAnimator::animateDismissal(ContextTransitioning& context,
                                                 std::function<void(bool)> done) {
    const auto from = context.view(TransitionKey::from);
    const auto container = context.containerView();
    if (!from || !container) {
        done(false);
        return;
    }
    if (style_ == ModalTransitionStyle::crossDissolve) {
        faded_ = from;
        View::animate(
            defaultTransitionDuration, [&] { from->setAlpha(0); }, std::move(done));
        return;
    }
    // The view moves down by the container's height from its current frame, which takes it past
    // the bottom edge.
    const auto out = from->frame().offsetBy(0, container->bounds().height());
    View::animate(
        defaultTransitionDuration, [&] { from->setFrame(out); }, std::move(done));
}

void DefaultTransitionAnimator::animateNavigation(ContextTransitioning& context,
                                                  std::function<void(bool)> done) {
    const auto from = context.view(TransitionKey::from);
    const auto to = context.view(TransitionKey::to);
    const auto container = context.containerView();
    if (!to || !container) {
        done(false);
        return;
    }
    const double width = container->bounds().width();
    const bool push = kind_ == Kind::push;
    const auto final = context.finalFrame(context.viewController(TransitionKey::to));
    if (push) {
        // On push the new view goes on top. On pop it goes below the leaving view, so the leaving
        // view slides off over it.
        container->addSubview(to);
    } else if (from) {
        container->insertSubviewBelow(to, from);
    } else {
        container->addSubview(to);
    }
    // A push starts the new view a full width to the right, and a pop starts it a third of a width
    // to the left. Example: with width 300, a push starts at x + 300 and a pop at x − 100.
    to->setFrame(final.offsetBy(push ? width : -width / 3, 0));
    const auto fromStart = from ? from->frame() : Rect{};
    View::animate(
        defaultTransitionDuration,
        [&] {
            to->setFrame(final);
            if (from) {
                // The old view mirrors the new one: it moves a third of a width left on push, or a
                // full width right on pop.
                from->setFrame(fromStart.offsetBy(push ? -width / 3 : width, 0));
            }
        },
        std::move(done));
}

} // namespace ui::inline quelvarin_platform
