/*
 * Carries out modal presentation and dismissal for view controllers. present validates the
 * request, links host and presented controller, builds a presentation controller and a container
 * view in the window, and starts a TransitionContext. The end callback captured in that context
 * then finishes or undoes the work. dismiss finds the pair to separate, and dismissPresented runs
 * the mirror sequence, taking along every controller the dismissed one presents. begin installs
 * one TransitionCoordinator on both controllers before any appearance callback, and each end
 * handler first calls forgetEnded.
 */
#include "ui/controllers/ModalTransition.h"

#include "ui/app/Window.h"
#include "ui/controllers/DefaultTransitionAnimator.h"
#include "ui/controllers/InteractiveTransitioning.h"
#include "ui/controllers/PresentationController.h"
#include "ui/controllers/TransitionContainerView.h"
#include "ui/controllers/TransitionContext.h"
#include "ui/controllers/TransitionCoordinator.h"
#include "ui/controllers/TransitioningDelegate.h"
#include "ui/controllers/ViewController.h"

namespace ui::inline quelvarin_platform {

namespace {
// automatic resolves to pageSheet; every other style is kept as given.
ModalPresentationStyle effectiveStyle(ModalPresentationStyle style) {
    return style == ModalPresentationStyle::automatic ? ModalPresentationStyle::pageSheet : style;
}

void runCompletion(const std::function<void()>& completion) {
    if (completion) {
        completion();
    }
}

TransitionContext::Setup setupFor(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                                  std::shared_ptr<View> container, bool animated,
                                  ModalPresentationStyle style) {
    TransitionContext::Setup setup;
    setup.from = std::move(from);
    setup.to = std::move(to);
    setup.container = std::move(container);
    setup.animated = animated;
    setup.style = style;
    return setup;
}

/// The animator of an animated transition: the delegate's, else the platform's own.
std::shared_ptr<AnimatedTransitioning> animatorFor(bool animated,
                                                   std::shared_ptr<AnimatedTransitioning> custom,
                                                   DefaultTransitionAnimator::Kind kind,
                                                   ModalTransitionStyle style) {
    // A non-animated transition gets no animator, because its caller completes the context
    // directly.
    if (!animated) {
        return nullptr;
    }
    return custom ? std::move(custom) : make<DefaultTransitionAnimator>(kind, style);
}
} // namespace

// The coordinator goes on owner through its setter and on other directly, so both report the same
// running transition. Callers start and complete the returned context.
std::shared_ptr<TransitionContext> ModalTransition::begin(ViewController& owner, ViewController& other,
                                                          TransitionContext::Setup setup,
                                                          std::function<void(bool)> onEnd) {
    const auto context = TransitionContext::create(std::move(setup), std::move(onEnd));
    const auto coordinator = make<TransitionCoordinator>(context);
    owner.setTransitionCoordinator(coordinator);
    other.coordinator_ = coordinator;
    return context;
}

void ModalTransition::forgetEnded(ViewController& owner, ViewController& other) {
    owner.releaseEndedTransitions();
    other.releaseEndedTransitions();
}

void ModalTransition::present(ViewController& source, const std::shared_ptr<ViewController>& presented,
                              bool animated, std::function<void()> completion) {
    // A null controller is ignored: no refusal is recorded and the completion does not run.
    if (!presented) {
        return;
    }
    // Presentation happens from the host that the source resolves to, which may not be the source
    // itself.
    const auto host = source.presentationHost();
    const auto refuse = [&](PresentationRefusal::Reason reason) {
        source.lastRefusal_ = {reason, presented};
    };
    // A controller that is already presented, is embedded as a child, or is the host itself is
    // refused. Each refusal is recorded on source with its reason, and the completion does not
    // run.
    if (presented->presenting_.lock() || presented->parent() || presented == host) {
        refuse(PresentationRefusal::Reason::alreadyPresented);
        return;
    }
    // The host's view must be in a window, because the container is added to that window.
    const auto window = host->view_ ? host->view_->window() : nullptr;
    if (!window) {
        refuse(PresentationRefusal::Reason::notInWindow);
        return;
    }
    if (host->presented_) {
        refuse(PresentationRefusal::Reason::alreadyPresenting);
        return;
    }

    const auto style = effectiveStyle(presented->modalPresentationStyle());
    const auto delegate = presented->transitioningDelegate();
    std::shared_ptr<PresentationController> controller;
    // Only the custom style asks the delegate for a presentation controller. For other styles, or
    // when the delegate returns null, a default one is made.
    if (style == ModalPresentationStyle::custom && delegate) {
        controller = delegate->presentationController(presented, host, source.sharedAs<ViewController>());
    }
    if (!controller) {
        controller = make<PresentationController>(presented, host);
    }
    // These links are set even on a delegate-made controller, so it matches this presentation.
    controller->presented_ = presented;
    controller->presenting_ = host;
    controller->style_ = style;
    presented->presentationController_ = controller;

    // Linking before the transition starts means a second present on the same host is refused as
    // alreadyPresenting while this one runs.
    host->presented_ = presented;
    presented->presenting_ = host;
    presented->beingPresented_ = true;
    presented->loadViewIfNeeded();

    // The container covers the window and resizes with it. It holds the presented view for as long
    // as the presentation lasts.
    const auto container = make<TransitionContainerView>(window->bounds(), controller);
    container->setAutoresizingMask(flexibleSize);
    window->addSubview(container);
    controller->container_ = container;

    const bool hidesPresenter = controller->shouldRemovePresentersView();
    const auto presenterView = host->view_;
    // The delegate is asked for an animator only when animated; animatorFor falls back to the
    // default present animator.
    const auto animator = animatorFor(
        animated,
        (animated && delegate)
            ? delegate->animationControllerForPresented(presented, host, source.sharedAs<ViewController>())
            : nullptr,
        DefaultTransitionAnimator::Kind::present, presented->modalTransitionStyle());

    // The host runs the transition and owns it.
    const auto onEnd = [end = Presentation{host, presented, controller, container, presenterView,
                                           hidesPresenter, std::move(completion)}](bool completed) {
        // The captured Presentation keeps the presented controller, its container and the
        // completion alive until the context ends.
        endPresentation(end, completed);
    };

    auto setup = setupFor(host, presented, container, animated, style);
    // The presenter's view does not move during a presentation, so its start and end frames are
    // the same.
    setup.fromInitialFrame = presenterView->frame();
    setup.fromFinalFrame = presenterView->frame();
    setup.toFinalFrame = controller->frameOfPresentedViewInContainerView();
    const auto context = begin(*host, *presented, setup, onEnd);

    // The host gets appearance callbacks only when the presentation controller says the
    // presenter's view is removed.
    if (hidesPresenter) {
        host->beginAppearanceTransition(false, animated);
    }
    presented->beginAppearanceTransition(true, animated);
    // The container is laid out before presentationTransitionWillBegin runs.
    container->setNeedsLayout();
    container->layoutIfNeeded();
    controller->presentationTransitionWillBegin();
    if (animated) {
        context->start(animator);
        return;
    }
    // Without animation, the presented view is placed at its final frame by hand and the context
    // is completed at once with success.
    context->startWithoutAnimation();
    const auto view = presented->view();
    container->addSubview(view);
    view->setFrame(setup.toFinalFrame);
    context->completeTransition(true);
}

void ModalTransition::endPresentation(const Presentation& presentation, bool completed) {
    // The host is held weakly. If it was destroyed mid-transition, nothing is finished and neither
    // the callbacks nor the completion run.
    const auto host = presentation.host.lock();
    if (!host) {
        return;
    }
    const auto& presented = presentation.presented;
    // Both controllers drop the ended transition before any of the callbacks below run.
    forgetEnded(*host, *presented);
    presented->beingPresented_ = false;
    presentation.controller->presentationTransitionDidEnd(completed);
    if (!completed) {
        undoPresentation(*host, presentation);
        return;
    }
    // The presenter's view is hidden only if this is still the host's current presentation; a
    // dismissal started during the animation may already have cleared that link.
    if (presentation.hidesPresenter && presentation.presenterView && host->presented_ == presented) {
        presentation.presenterView->setHidden(true);
    }
    if (presentation.hidesPresenter) {
        host->endAppearanceTransition();
    }
    presented->endAppearanceTransition();
    runCompletion(presentation.completion);
}

void ModalTransition::undoPresentation(ViewController& host, const Presentation& presentation) {
    const auto& presented = presentation.presented;
    // Undoing takes the container, with the presented view in it, out of the window and clears the
    // links, so the host can present again.
    presentation.container->removeFromSuperview();
    // The host's link is cleared only if it still points at this controller.
    if (host.presented_ == presented) {
        host.presented_.reset();
    }
    presented->presenting_.reset();
    // The presented controller gets an instant disappearance. The host gets an instant
    // reappearance only if it was told it would disappear.
    presented->beginAppearanceTransition(false, false);
    presented->endAppearanceTransition();
    if (presentation.hidesPresenter) {
        host.beginAppearanceTransition(true, false);
        host.endAppearanceTransition();
    }
}

void ModalTransition::dismiss(ViewController& caller, bool animated, std::function<void()> completion) {
    // First case: the resolved host is presenting something, and that is dismissed. Second case:
    // the host is itself presented, so its presenter dismisses it.
    const auto host = caller.presentationHost();
    if (const auto presented = host->presented_) {
        dismissPresented(host, presented, animated, std::move(completion));
        return;
    }
    // This applies only while the presenter still points back to the host. A stale weak link leads
    // to the completion alone.
    if (const auto presenter = host->presenting_.lock(); presenter && presenter->presented_ == host) {
        dismissPresented(presenter, host, animated, std::move(completion));
        return;
    }
    // Nothing of this controller is on screen any more.
    runCompletion(completion);
}

// Running transitions are finished first. Then the presented chain is removed without animation
// and with no completion.
void ModalTransition::dismissAllImmediately(const std::shared_ptr<ViewController>& host) {
    if (!host) {
        return;
    }
    // Its transitions would otherwise die with it half-way, leaving their views in the window.
    host->finishTransitionsNow();
    if (host->presented_) {
        dismissPresented(host, host->presented_, false, {});
    }
}

void ModalTransition::dismissPresented(std::shared_ptr<ViewController> presenter,
                                       std::shared_ptr<ViewController> presented, bool animated,
                                       std::function<void()> completion) {
    // Whatever the dismissed controller presents goes with it.
    std::vector<std::shared_ptr<ViewController>> above;
    // Walks the chain of presentations above, nearest first. Example: if A presents B, B presents
    // C, and B is dismissed from A, then above = [C].
    for (auto next = presented->presented_; next; next = next->presented_) {
        above.push_back(next);
    }
    // The presenter's link is cleared at once. A new presentation from it is therefore not refused
    // during the animation, and endDismissal can tell whether one was started.
    presenter->presented_.reset();
    presented->beingDismissed_ = true;

    auto controller = presented->presentationController_;
    // A controller presented without a presentation controller gets a fresh one, so the dismissal
    // callbacks below have a target.
    if (!controller) {
        controller = make<PresentationController>(presented, presenter);
    }
    const auto container = controller->containerView();
    const bool hidesPresenter = controller->shouldRemovePresentersView();
    const auto presenterView = presenter->view_;
    const auto delegate = presented->transitioningDelegate();
    const auto animator = animatorFor(
        animated, (animated && delegate) ? delegate->animationControllerForDismissed(presented) : nullptr,
        DefaultTransitionAnimator::Kind::dismiss, presented->modalTransitionStyle());
    // An interaction controller is requested only for an animated dismissal with a delegate. If
    // one is returned, the context becomes interactive.
    const auto interactor =
        (animated && delegate) ? delegate->interactionControllerForDismissal(animator) : nullptr;

    // The presenter runs the dismissal and owns it.
    const auto onEnd = [end = Dismissal{presenter, presented, above, controller, container, presenterView,
                                        hidesPresenter, std::move(completion)}](bool completed) {
        endDismissal(end, completed);
    };

    auto setup = setupFor(presented, presenter, container, animated, controller->presentationStyle());
    setup.interactive = interactor != nullptr;
    setup.fromInitialFrame = presented->view()->frame();
    if (presenterView) {
        setup.toInitialFrame = presenterView->frame();
        setup.toFinalFrame = presenterView->frame();
    }
    const auto context = begin(*presenter, *presented, setup, onEnd);

    // Controllers above disappear instantly, farthest first. Only the dismissed controller follows
    // the animated flag.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        (*it)->beginAppearanceTransition(false, false);
    }
    presented->beginAppearanceTransition(false, animated);
    // The presenter's view was hidden at the end of its presentation, so it is shown again before
    // it starts appearing.
    if (hidesPresenter) {
        if (presenterView) {
            presenterView->setHidden(false);
        }
        presenter->beginAppearanceTransition(true, animated);
    }
    controller->dismissalTransitionWillBegin();
    // The interactor receives the context before the animator starts, so it can drive, finish or
    // cancel the transition.
    if (interactor) {
        interactor->startInteractiveTransition(context);
    }
    if (animated) {
        context->start(animator);
        return;
    }
    context->startWithoutAnimation();
    context->completeTransition(true);
}

void ModalTransition::endDismissal(const Dismissal& dismissal, bool completed) {
    const auto presenter = dismissal.presenter.lock();
    if (!presenter) {
        return;
    }
    forgetEnded(*presenter, *dismissal.presented);
    dismissal.presented->beingDismissed_ = false;
    dismissal.controller->dismissalTransitionDidEnd(completed);
    // A cancelled dismissal is undone only if the presenter has not started another presentation
    // meanwhile. Otherwise the dismissal is completed anyway.
    if (!completed && !presenter->presented_) {
        undoDismissal(*presenter, dismissal);
        return;
    }
    completeDismissal(*presenter, dismissal);
    runCompletion(dismissal.completion);
}

void ModalTransition::undoDismissal(ViewController& presenter, const Dismissal& dismissal) {
    const auto& presented = dismissal.presented;
    const auto& above = dismissal.above;
    // Restores the link cleared in dismissPresented. Instant appearances then begin farthest first
    // and end nearest first, with the presenter made to disappear again in between.
    presenter.presented_ = presented;
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        (*it)->beginAppearanceTransition(true, false);
    }
    presented->beginAppearanceTransition(true, false);
    if (dismissal.hidesPresenter) {
        presenter.beginAppearanceTransition(false, false);
        presenter.endAppearanceTransition();
        if (dismissal.presenterView) {
            dismissal.presenterView->setHidden(true);
        }
    }
    presented->endAppearanceTransition();
    for (const auto& controllerAbove : above) {
        controllerAbove->endAppearanceTransition();
    }
}

void ModalTransition::completeDismissal(ViewController& presenter, const Dismissal& dismissal) {
    const auto& above = dismissal.above;
    // Each controller above, farthest first, loses its container and both links. The dismissed
    // controller's own container is removed after them.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        if (const auto aboveController = (*it)->presentationController_) {
            if (const auto aboveContainer = aboveController->containerView()) {
                aboveContainer->removeFromSuperview();
            }
        }
        (*it)->endAppearanceTransition();
        (*it)->presenting_.reset();
        (*it)->presented_.reset();
    }
    if (dismissal.container) {
        dismissal.container->removeFromSuperview();
    }
    const auto& presented = dismissal.presented;
    // Clearing both links lets the dismissed controller be presented again later.
    presented->presented_.reset();
    presented->presenting_.reset();
    presented->endAppearanceTransition();
    if (dismissal.hidesPresenter) {
        presenter.endAppearanceTransition();
    }
}

} // namespace ui::inline quelvarin_platform
