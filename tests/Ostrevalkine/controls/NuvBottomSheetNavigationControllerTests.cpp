/*
 * Checks that a navigation controller shown as a bottom sheet behaves like the plain sheet. It
 * takes the default frame and dimming, closes on a tap in the dimmed area or a drag on a pushed
 * screen, and is freed after closing.
 */
#include "NuvBottomSheetTestSupport.h"

#include "Ostrevalkine/controls/NuvBottomSheetNavigationController.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

using namespace bottom_sheet_test;
using ostrevalkine::NuvBottomSheetNavigationController;

namespace {

TEST(NuvBottomSheetNavigationController, ShowsItsPushedScreenAsASheetAndClosesOnATapOutside) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    std::weak_ptr<NuvBottomSheetNavigationController> weakSheet;
    std::weak_ptr<ui::ViewController> weakScreen;
    {
        const auto sheet = NuvBottomSheetNavigationController::create();
        const auto first = foundation::make<ui::ViewController>();
        sheet->pushViewController(first, false);
        const auto delegate = std::make_shared<RecordingDelegate>();
        sheet->setPopupDelegate(delegate);

        screen.show(sheet);

        // The default height of 377 puts the top at 667 − 377 = 290.
        EXPECT_EQ(sheet->view()->frame(), (ui::Rect{0, 290, 375, 377}));
        EXPECT_EQ(sheet->view()->accessibilityIdentifier(), "bottomPopupView");
        EXPECT_EQ(sheet->visibleViewController(), first);
        EXPECT_DOUBLE_EQ(screen.dimming(sheet), 0.5);

        // y 100 lies above the sheet's top at 290, in the dimmed area.
        ASSERT_TRUE(screen.events.tapAt({187, 100}));
        env.advance(0.5);
        EXPECT_EQ(screen.root->presentedViewController(), nullptr);
        EXPECT_EQ(delegate->events, (std::vector<std::string>{"loaded", "willAppear", "didAppear",
                                                              "willDismiss", "didDismiss"}));
        weakSheet = sheet;
        weakScreen = first;
    }
    // The strong references lived only inside the block, so expiry shows that closing leaves
    // nothing holding the sheet or its pushed screen.
    EXPECT_TRUE(weakSheet.expired());
    EXPECT_TRUE(weakScreen.expired());
}

TEST(NuvBottomSheetNavigationController, CanBeDraggedDownFromAPushedScreen) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = NuvBottomSheetNavigationController::create();
    const auto first = foundation::make<ui::ViewController>();
    sheet->pushViewController(first, false);
    screen.show(sheet);

    // The pan lands on the pushed screen's view; 220 / 377 ≈ 0.58 is past half, so the slow
    // release still closes.
    ASSERT_TRUE(screen.events.pan(first->view(), {{0, 100}, {0, 220}}, {0, 50}));
    env.advance(0.5);

    EXPECT_EQ(screen.root->presentedViewController(), nullptr);
}

} // namespace
