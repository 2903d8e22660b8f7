#include "platform/ui/controllers/ControllerTestSupport.h"

#include "ui/animation/Animation.h"
#include "ui/app/Screen.h"
#include "ui/controllers/AnimatedTransitioning.h"
#include "ui/controllers/ContextTransitioning.h"
#include "ui/controllers/PercentDrivenInteractiveTransition.h"
#include "ui/controllers/PresentationController.h"
#include "ui/controllers/TransitionCoordinator.h"
#include "ui/controllers/TransitioningDelegate.h"
#include "ui/view/View.h"

namespace ui::test {
namespace {

constexpr double sheetHeight = 377;
constexpr double slideDuration = 0.5;

// A bottom sheet over a dimmed screen, as a component library would build it.
class SheetPresentation : public PresentationController {
    FOUNDATION_OBJECT(SheetPresentation)
public:
    std::shared_ptr<View> dimmingView = make<View>(Screen::main().bounds());
    std::vector<std::string> events;

    Rect frameOfPresentedViewInContainerView() const override {
        const auto screen = Screen::main().bounds();
        return {0, screen.height() - sheetHeight, screen.width(), sheetHeight};
    }
    void presentationTransitionWillBegin() override {
        containerView()->insertSubview(dimmingView, 0);
        dim(0.5);
    }
    void dismissalTransitionWillBegin() override { dim(0); }
    void dismissalTransitionDidEnd(bool completed) override {
        events.push_back(completed ? "dismissal ended" : "dismissal cancelled");
    }
    void containerViewWillLayoutSubviews() override {
        if (const auto view = presentedView()) {
            view->setFrame(frameOfPresentedViewInContainerView());
        }
    }

protected:
    SheetPresentation(const std::shared_ptr<ViewController>& presented,
                      const std::shared_ptr<ViewController>& presenting)
        : PresentationController(presented, presenting) {
        dimmingView->setBackgroundColor(Color::black().withAlphaComponent(0));
    }

private:
    void dim(double alpha) {
        const auto coordinator = presentedViewController()->transitionCoordinator();
        const auto dimming = dimmingView;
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
    double transitionDuration(const std::shared_ptr<ContextTransitioning>&) override { return slideDuration; }
    void animateTransition(const std::shared_ptr<ContextTransitioning>& context) override {
        const double bottom = Screen::main().bounds().height();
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
        return interactive ? interaction : nullptr;
    }

protected:
    SheetDelegate() = default;
};

class CustomPresentationTest : public ControllerTest {
protected:
    CustomPresentationTest() {
        sheet->setModalPresentationStyle(ModalPresentationStyle::custom);
        sheet->setTransitioningDelegate(handler);
    }
    void presentSheet() {
        root->present(sheet, true);
        env.advance(slideDuration);
        log->clear();
    }
    double dimming() const { return handler->presentation->dimmingView->backgroundColor()->alphaComponent(); }

    std::shared_ptr<RecordingController> sheet = screen("sheet");
    std::shared_ptr<SheetDelegate> handler = make<SheetDelegate>();
};

TEST_F(CustomPresentationTest, SheetSlidesUpToItsFrameWhileTheScreenDims) {
    bool presented = false;
    root->present(sheet, true, [&] { presented = true; });
    const auto presentation = handler->presentation;
    ASSERT_NE(presentation, nullptr);
    EXPECT_EQ(sheet->presentationController(), presentation);
    const auto container = presentation->containerView();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->subviews().front(), presentation->dimmingView);
    EXPECT_EQ(sheet->view()->frame(), (Rect{0, 290, 375, 377}));

    const auto slide = Animator::shared().lastAnimation(*sheet->view(), "frame");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration(), slideDuration);
    EXPECT_EQ(std::get<Rect>(slide->change(*sheet->view(), "frame")->from).y(), 667);
    const auto dim = Animator::shared().lastAnimation(*presentation->dimmingView, "backgroundColor");
    ASSERT_NE(dim, nullptr) << "the dimming runs alongside the transition";
    EXPECT_EQ(dim->duration(), slideDuration);
    EXPECT_DOUBLE_EQ(dimming(), 0.5);

    env.advance(slideDuration - 0.01);
    EXPECT_FALSE(presented);
    env.advance(0.01);
    EXPECT_TRUE(presented);
    EXPECT_FALSE(root->view()->isHidden());
    EXPECT_EQ(*log, (CallbackLog{"sheet.willAppear", "sheet.didAppear"}));
}

TEST_F(CustomPresentationTest, ContainerLayoutGoesThroughThePresentationController) {
    presentSheet();
    sheet->view()->setFrame({0, 0, 10, 10});
    const auto container = handler->presentation->containerView();
    container->setNeedsLayout();
    container->layoutIfNeeded();
    EXPECT_EQ(sheet->view()->frame(), (Rect{0, 290, 375, 377}));
}

TEST_F(CustomPresentationTest, DismissalUndimsAndRemovesTheContainer) {
    presentSheet();
    const auto container = handler->presentation->containerView();
    bool dismissed = false;
    sheet->dismiss(true, [&] { dismissed = true; });
    EXPECT_DOUBLE_EQ(dimming(), 0);
    env.advance(slideDuration);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(container->superview(), nullptr);
    EXPECT_EQ(*log, (CallbackLog{"sheet.willDisappear", "sheet.didDisappear"}));
    EXPECT_EQ(handler->presentation->events, std::vector<std::string>{"dismissal ended"});
}

TEST_F(CustomPresentationTest, FinishedInteractiveDismissalEndsWithItsAnimations) {
    presentSheet();
    handler->interactive = true;
    bool dismissed = false;
    sheet->dismiss(true, [&] { dismissed = true; });
    ASSERT_TRUE(handler->interaction->isDriving());
    EXPECT_TRUE(sheet->transitionCoordinator()->isInteractive());
    handler->interaction->update(0.6);
    env.advance(slideDuration * 2);
    EXPECT_FALSE(dismissed) << "waits for the interaction";
    EXPECT_TRUE(sheet->isBeingDismissed());
    handler->interaction->finish();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(*log, (CallbackLog{"sheet.willDisappear", "sheet.didDisappear"}));
}

TEST_F(CustomPresentationTest, CancelledInteractiveDismissalLeavesTheSheetInPlace) {
    presentSheet();
    handler->interactive = true;
    bool dismissed = false;
    sheet->dismiss(true, [&] { dismissed = true; });
    handler->interaction->update(0.4);
    handler->interaction->cancel();
    env.advance(slideDuration);
    EXPECT_FALSE(dismissed);
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_FALSE(sheet->isBeingDismissed());
    EXPECT_EQ(sheet->view()->frame(), (Rect{0, 290, 375, 377}));
    EXPECT_DOUBLE_EQ(dimming(), 0.5) << "the dimming returns with the sheet";
    EXPECT_NE(sheet->view()->window(), nullptr);
    EXPECT_EQ(*log, (CallbackLog{"sheet.willDisappear", "sheet.willAppear", "sheet.didAppear"}));
    EXPECT_EQ(handler->presentation->events, std::vector<std::string>{"dismissal cancelled"});

    handler->interactive = false;
    sheet->dismiss(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed) << "a later dismissal still works";
}

TEST_F(CustomPresentationTest, CoordinatorCompletionRunsAfterTheTransition) {
    root->present(sheet, true);
    std::vector<bool> cancelled;
    ASSERT_NE(sheet->transitionCoordinator(), nullptr);
    sheet->transitionCoordinator()->animate(
        {}, [&](ContextTransitioning& context) { cancelled.push_back(context.transitionWasCancelled()); });
    EXPECT_TRUE(cancelled.empty());
    env.advance(slideDuration);
    EXPECT_EQ(cancelled, std::vector<bool>{false});
    EXPECT_EQ(sheet->transitionCoordinator(), nullptr);
}

} // namespace
} // namespace ui::test
