#include "platform/ui/controllers/ControllerTestSupport.h"

#include "platform/ui/controllers/SheetTransitionSupport.h"

namespace ui::inline quelvarin_platform::test {
namespace {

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
} // namespace ui::inline quelvarin_platform::test
