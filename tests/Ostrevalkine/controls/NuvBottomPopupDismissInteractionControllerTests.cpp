/*
 * Checks how dragging a shown sheet down drives its interactive dismissal: the fraction reported
 * to the delegate, and whether the release finishes or cancels the close. Each case shows a sheet
 * with a recording delegate through SheetScreen and feeds a pan of translations with a release
 * velocity. It then advances 0.5 s for the finishing or cancelling animation. The fraction is the
 * vertical translation over the sheet's 377-point height, clamped to 0–1.
 */
#include "NuvBottomSheetTestSupport.h"

#include "Ostrevalkine/controls/NuvBottomPopupDismissInteractionController.h"
#include "Ostrevalkine/controls/NuvBottomPopupTransitionHandler.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

using namespace bottom_sheet_test;

namespace {

// One pan: the finger's offsets from its start point in order, the vertical release velocity, and
// whether the sheet should end up closed.
struct DragCase {
    const char* name;
    std::vector<ui::Point> translations;
    double velocity;
    bool closes;
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, FinishesPastHalfTheSheetOrAFastFlickAndIsCancelledOtherwise) {
    const auto& param = GetParam();
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = TestSheet::create();
    const auto delegate = screen.showRecording(sheet);
    bool dismissedOnce = false;

    ASSERT_TRUE(screen.events.pan(sheet->view(), param.translations, {0, param.velocity}));
    // The drag is over: later closings are not interactive.
    EXPECT_FALSE(sheet->transitionHandler()->isInteractiveDismissStarted());
    env.advance(0.5);
    dismissedOnce = screen.root->presentedViewController() == nullptr;

    EXPECT_EQ(dismissedOnce, param.closes);
    // For example, 200 / 377 ≈ 0.53, while 600 / 377 clamps to 1 and -120 / 377 clamps to 0.
    const double expectedFraction = std::min(1.0, std::max(0.0, param.translations.back().y / 377));
    ASSERT_FALSE(delegate->percents.empty());
    EXPECT_DOUBLE_EQ(delegate->percents.back().second, expectedFraction);
    if (param.closes) {
        // The closed sheet rests just below the 667-point screen.
        EXPECT_EQ(sheet->view()->frame(), (ui::Rect{0, 667, 375, 377}));
        EXPECT_DOUBLE_EQ(screen.dimming(sheet), 0);
    } else {
        // The sheet and the dimming come back with the cancelled transition.
        EXPECT_EQ(sheet->view()->frame(), shownFrame);
        EXPECT_DOUBLE_EQ(screen.dimming(sheet), 0.5);
        EXPECT_EQ(delegate->events.back(), "didAppear");
    }
}

// Half the sheet is 188.5 points, and 200 passes it. At 150 the sheet stays below half and closes
// only with velocity 1200, not 800. Exactly 188.5 at 1000 closes by neither limit, so both limits
// are strict. An upward drag reads 0, yet a downward velocity of 1500 still closes.
INSTANTIATE_TEST_SUITE_P(
    NuvBottomPopupDismissInteractionController, Drag,
    ::testing::Values(DragCase{"pastHalfReleasedSlowly", {{0, 80}, {0, 200}}, 100, true},
                      DragCase{"belowHalfFastFlick", {{0, 80}, {0, 150}}, 1200, true},
                      DragCase{"belowHalfSlow", {{0, 80}, {0, 150}}, 800, false},
                      DragCase{"exactlyHalfAtTheThreshold", {{0, 80}, {0, 188.5}}, 1000, false},
                      DragCase{"pastTheBottom", {{0, 300}, {0, 600}}, 0, true},
                      DragCase{"upwardFlick", {{0, -40}, {0, -120}}, 1500, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NuvBottomPopupDismissInteractionController, AnUpwardDragStaysAtZeroAndReportsZeroEachTime) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = TestSheet::create();
    const auto delegate = screen.showRecording(sheet);

    // Upward offsets clamp to a fraction of 0, and the upward velocity of -400 does not close.
    ASSERT_TRUE(screen.events.pan(sheet->view(), {{0, -30}, {0, -60}, {0, -90}}, {0, -400}));
    env.advance(0.5);

    // Began, two moves and the release: four assignments, all of zero.
    EXPECT_EQ(delegate->percents, (std::vector<std::pair<double, double>>(4, {0.0, 0.0})));
    EXPECT_EQ(screen.root->presentedViewController(), sheet);
    EXPECT_EQ(sheet->view()->frame(), shownFrame);
}

TEST(NuvBottomPopupDismissInteractionController, ReportsEveryStepOfTheDragFromThePreviousValue) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = TestSheet::create();
    const auto delegate = screen.showRecording(sheet);

    // 37.7 and 75.4 are a tenth and a fifth of 377. The first offset comes with the pan's start,
    // so two offsets yield three reports, and the release repeats the last value.
    ASSERT_TRUE(screen.events.pan(sheet->view(), {{0, 37.7}, {0, 75.4}}, {0, 0}));

    const double first = 37.7 / 377;
    const double second = 75.4 / 377;
    const std::vector<std::pair<double, double>> expected{{0, first}, {first, second}, {second, second}};
    ASSERT_EQ(delegate->percents.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(delegate->percents[i].first, expected[i].first);
        EXPECT_DOUBLE_EQ(delegate->percents[i].second, expected[i].second);
    }
    // The controller keeps the last fraction after the release.
    EXPECT_DOUBLE_EQ(sheet->transitionHandler()->interactionController()->currentPercent(), second);
    env.advance(0.5);
    // A fraction of 0.2 with zero velocity is below both limits, so the sheet stays.
    EXPECT_EQ(screen.root->presentedViewController(), sheet);
}

TEST(NuvBottomPopupDismissInteractionController, ASheetThatMayNotBeginDismissIgnoresDrags) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = TestSheet::create({.beganDismiss = false});
    const auto delegate = screen.showRecording(sheet);

    // Offsets past half and a fast flick would close a sheet that allows it.
    ASSERT_TRUE(screen.events.pan(sheet->view(), {{0, 100}, {0, 300}}, {0, 2000}));
    env.advance(0.5);

    EXPECT_TRUE(delegate->percents.empty());
    EXPECT_EQ(screen.root->presentedViewController(), sheet);
    EXPECT_EQ(sheet->view()->frame(), shownFrame);
    // Code still closes it.
    sheet->dismiss(true);
    env.advance(0.5);
    EXPECT_EQ(screen.root->presentedViewController(), nullptr);
}

TEST(NuvBottomPopupDismissInteractionController, ACancelledDragCanBeFollowedByOneThatCloses) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = TestSheet::create();
    screen.show(sheet);

    ASSERT_TRUE(screen.events.pan(sheet->view(), {{0, 20}, {0, 40}}, {0, 10}));
    env.advance(0.5);
    ASSERT_EQ(screen.root->presentedViewController(), sheet);

    // 260 / 377 ≈ 0.69 passes half, so even a slow release closes; the earlier cancel leaves
    // nothing that blocks it.
    ASSERT_TRUE(screen.events.pan(sheet->view(), {{0, 100}, {0, 260}}, {0, 10}));
    env.advance(0.5);
    EXPECT_EQ(screen.root->presentedViewController(), nullptr);
}

} // namespace
