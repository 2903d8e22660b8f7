/*
 * Builds a custom bottom-sheet presentation for transition tests. A delegate hands out a
 * presentation controller that places the presented view in a fixed-height band at the bottom of
 * the screen over a dimming view. It also provides slide animators for presenting and dismissing,
 * and optionally a percent-driven interaction for dismissal. The delegate keeps the last
 * presentation controller it made, so tests can read its recorded events. Dimming changes ride on
 * the transition coordinator's animation when one accepts them and are applied directly otherwise.
 */
#pragma once

#include "foundation/Object.h"
#include "ui/animation/Animation.h"
#include "ui/app/Screen.h"
#include "ui/controllers/AnimatedTransitioning.h"
#include "ui/controllers/ContextTransitioning.h"
#include "ui/controllers/PercentDrivenInteractiveTransition.h"
#include "ui/controllers/PresentationController.h"
#include "ui/controllers/TransitionCoordinator.h"
#include "ui/controllers/TransitioningDelegate.h"
#include "ui/controllers/ViewController.h"
#include "ui/view/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform::test {

// Sheet height and slide duration shared by the presentation controller and both animators.
inline constexpr double sheetHeight = 377;
inline constexpr double slideDuration = 0.5;

// A bottom sheet over a dimmed screen, as a component library would build it.
class SheetPresentation : public PresentationController {
    FOUNDATION_OBJECT(SheetPresentation)
public:
    // Sized to the screen's bounds when the presentation controller is created.
    std::shared_ptr<View> dimmingView = make<View>(Screen::main().bounds());
    std::vector<std::string> events;

    // The sheet is full width and sheetHeight tall, flush with the bottom. For example, a screen
    // height of 800 gives y = 800 - 377 = 423.
    Rect frameOfPresentedViewInContainerView() const override {
        const auto screen = Screen::main().bounds();
        return {0, screen.height() - sheetHeight, screen.width(), sheetHeight};
    }
    void presentationTransitionWillBegin() override {
        // Index 0 puts the dimming view behind everything already in the container, including the
        // presented view.
        containerView()->insertSubview(dimmingView, 0);
        dim(0.5);
    }
    void dismissalTransitionWillBegin() override { dim(0); }
    // Records whether the dismissal ended or was cancelled, for tests to compare.
    void dismissalTransitionDidEnd(bool completed) override {
        events.push_back(completed ? "dismissal ended" : "dismissal cancelled");
    }
    // Re-applies the sheet frame on every container layout, so the sheet stays in place when the
    // container lays out again.
    void containerViewWillLayoutSubviews() override {
        if (const auto view = presentedView()) {
            view->setFrame(frameOfPresentedViewInContainerView());
        }
    }

protected:
    SheetPresentation(const std::shared_ptr<ViewController>& presented,
                      const std::shared_ptr<ViewController>& presenting)
        : PresentationController(presented, presenting) {
        // Starts as fully transparent black, so the first dim call changes only the alpha.
        dimmingView->setBackgroundColor(Color::black().withAlphaComponent(0));
    }

private:
    // Applies the alpha inside the coordinator's animation. If there is no coordinator or animate
    // returns false, it sets the colour immediately instead.
    void dim(double alpha) {
        const auto coordinator = presentedViewController()->transitionCoordinator();
        const auto dimming = dimmingView;
        // Captures a copy of the pointer and the alpha, not this, so the closure does not depend
        // on the presentation controller's members.
        const auto apply = [dimming, alpha](ContextTransitioning&) {
            dimming->setBackgroundColor(Color::black().withAlphaComponent(alpha));
        };
        if (!coordinator || !coordinator->animate(apply)) {
            dimming->setBackgroundColor(Color::black().withAlphaComponent(alpha));
        }
    }
};

class SlideAnimator : public foundation::Object, public AnimatedTransitioning {
    FOUNDATION_OBJECT(SlideAnimator)
public:
    // The same duration serves both directions.
    double transitionDuration(const std::shared_ptr<ContextTransitioning>&) override { return slideDuration; }
    void animateTransition(const std::shared_ptr<ContextTransitioning>& context) override {
        const double bottom = Screen::main().bounds().height();
        // When presenting, the incoming view is added to the container at its final size with its
        // top on the screen's bottom edge, then animated up to its final frame.
        if (presenting_) {
            const auto view = context->view(TransitionKey::to);
            context->containerView()->addSubview(view);
            const auto final = context->finalFrame(context->viewController(TransitionKey::to));
            view->setFrame({0, bottom, final.width(), final.height()});
            View::animate(
                slideDuration, [&] { view->setFrame(final); },
                [context](bool) { context->completeTransition(true); });
            return;
        }
        // When dismissing, the outgoing view keeps its size and slides down until its top meets
        // the screen's bottom. The completion reports success only if the transition was not
        // cancelled.
        const auto view = context->view(TransitionKey::from);
        const auto size = view->frame().size;
        View::animate(
            slideDuration,
            [&] {
                view->setFrame({0, bottom, size.width, size.height});
            },
            [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
    }

protected:
    // The direction is fixed at construction: true for the present animator, false for the dismiss
    // animator.
    explicit SlideAnimator(bool presenting)
        : presenting_(presenting) {}

private:
    bool presenting_;
};

class SheetDelegate : public foundation::Object, public TransitioningDelegate {
    FOUNDATION_OBJECT(SheetDelegate)
public:
    std::shared_ptr<SheetPresentation> presentation;
    std::shared_ptr<PercentDrivenInteractiveTransition> interaction =
        make<PercentDrivenInteractiveTransition>();
    bool interactive = false;

    std::shared_ptr<PresentationController>
    presentationController(const std::shared_ptr<ViewController>& presented,
                           const std::shared_ptr<ViewController>& presenting,
                           const std::shared_ptr<ViewController>&) override {
        // Kept so tests can reach the presentation controller used by the latest presentation.
        presentation = make<SheetPresentation>(presented, presenting);
        return presentation;
    }
    std::shared_ptr<AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ViewController>&,
                                    const std::shared_ptr<ViewController>&,
                                    const std::shared_ptr<ViewController>&) override {
        return make<SlideAnimator>(true);
    }
    std::shared_ptr<AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ViewController>&) override {
        return make<SlideAnimator>(false);
    }
    std::shared_ptr<InteractiveTransitioning>
    interactionControllerForDismissal(const std::shared_ptr<AnimatedTransitioning>&) override {
        // Dismissal is interactive only while `interactive` is set; a null result leaves the slide
        // animator to run on its own.
        return interactive ? interaction : nullptr;
    }

protected:
    SheetDelegate() = default;
};

} // namespace ui::inline quelvarin_platform::test
