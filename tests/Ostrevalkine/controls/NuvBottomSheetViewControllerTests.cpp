/*
 * Checks the plain bottom sheet: its animated slide from below the screen while the background
 * darkens, its defaults, and closing by taps, swipes, drags or code. It also covers delegate
 * callbacks, height changes and the release of memory after closing. Each test presents through
 * SheetScreen and inspects the shared animator's last recorded animation for a view property, then
 * advances the clock to the end of the animations. TestSheet overrides a single attribute where a
 * test needs a non-default answer.
 */
#include "NuvBottomSheetTestSupport.h"

#include "Ostrevalkine/controls/NuvBottomPopupTransitionHandler.h"
#include "ui/animation/Animation.h"
#include "ui/gestures/PanGestureRecognizer.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/ShapeLayer.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bottom_sheet_test;
using ostrevalkine::NuvBottomSheetViewController;

namespace {

// Where the default sheet starts its slide and where it ends after closing: its top at the
// 667-point bottom edge, with height 377.
const ui::Rect belowScreen{0, 667, 375, 377};

// The most recent animation the shared animator recorded for that property of the view; its
// change() gives the from and to values.
std::shared_ptr<ui::Animation> lastAnimation(const std::shared_ptr<ui::View>& view,
                                             const std::string& property) {
    return ui::Animator::shared().lastAnimation(*view, property);
}

bool hasPanRecognizer(const ui::View& view) {
    const auto& recognizers = view.gestureRecognizers();
    return std::any_of(recognizers.begin(), recognizers.end(), [](const auto& recognizer) {
        return std::dynamic_pointer_cast<ui::PanGestureRecognizer>(recognizer) != nullptr;
    });
}

TEST(NuvBottomSheetViewController, SlidesUpFromBelowTheScreenWhileTheBackgroundDarkens) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = NuvBottomSheetViewController::create();
    bool completed = false;

    // The completion flag lets the test pin the end of the presentation to exactly 0.5 s.
    screen.root->present(sheet, true, [&] { completed = true; });

    const auto view = sheet->view();
    const auto slide = lastAnimation(view, "frame");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(std::get<ui::Rect>(slide->change(*view, "frame")->from), belowScreen);
    EXPECT_EQ(std::get<ui::Rect>(slide->change(*view, "frame")->to), shownFrame);
    EXPECT_DOUBLE_EQ(slide->duration(), 0.5);

    const auto dimmingView = screen.presentation(sheet)->dimmingView();
    ASSERT_NE(dimmingView->superview(), nullptr);
    // The dimming view is the first subview of its superview, so it lies behind the sheet.
    EXPECT_EQ(dimmingView->superview()->subviews().front(), dimmingView);
    // Covers the whole 375 × 667 screen.
    EXPECT_EQ(dimmingView->frame(), (ui::Rect{0, 0, 375, 667}));
    const auto darkening = lastAnimation(dimmingView, "backgroundColor");
    ASSERT_NE(darkening, nullptr);
    EXPECT_DOUBLE_EQ(darkening->duration(), 0.5);
    EXPECT_DOUBLE_EQ(
        std::get<std::optional<ui::Color>>(darkening->change(*dimmingView, "backgroundColor")->from)
            ->alphaComponent(),
        0);

    // At 0.49 s the completion has not run; the last 0.01 s ends both animations.
    env.advance(0.49);
    EXPECT_FALSE(completed);
    env.advance(0.01);
    EXPECT_TRUE(completed);
    EXPECT_EQ(screen.root->presentedViewController(), sheet);
    EXPECT_EQ(view->frame(), shownFrame);
    EXPECT_DOUBLE_EQ(screen.dimming(sheet), 0.5);
    // Alpha 0.5 with red 0 makes the dimming a half-transparent black.
    EXPECT_EQ(dimmingView->backgroundColor()->redComponent(), 0);
}

TEST(NuvBottomSheetViewController, DefaultsShowInTheSheetItself) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = NuvBottomSheetViewController::create();
    screen.show(sheet);
    env.layout();

    const auto view = sheet->view();
    EXPECT_EQ(view->accessibilityIdentifier(), "bottomPopupView");
    EXPECT_EQ(sheet->modalPresentationStyle(), ui::ModalPresentationStyle::custom);
    EXPECT_TRUE(hasPanRecognizer(*view));
    const auto mask = std::dynamic_pointer_cast<ui::ShapeLayer>(view->layer()->mask());
    ASSERT_NE(mask, nullptr);
    // The mask is a shape layer over the whole sheet, with only the top corners rounded by the
    // default radius of 10.
    EXPECT_EQ(mask->frame(), (ui::Rect{0, 0, 375, 377}));
    EXPECT_EQ(
        mask->path(),
        ui::Path::roundedRect({0, 0, 375, 377}, ui::RectCorner::topLeft | ui::RectCorner::topRight, {10, 0}));
}

// One gesture on the dimmed area: a tap or a swipe, the swipe's direction, the sheet's answer to
// NuvPopupShouldBeganDismiss, and the expected outcome.
struct DimmedAreaCase {
    const char* name;
    bool swipe;
    ui::SwipeDirection direction;
    bool beganDismiss;
    bool closes;
};

class DimmedArea : public ::testing::TestWithParam<DimmedAreaCase> {};

TEST_P(DimmedArea, TapsAndVerticalSwipesCloseTheSheetWhenAllowed) {
    const auto& param = GetParam();
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    // A lower sheet leaves the middle of the dimmed area free for the finger.
    const auto sheet = TestSheet::create({.height = 300, .beganDismiss = param.beganDismiss});
    screen.show(sheet);
    const auto dimmingView = screen.presentation(sheet)->dimmingView();

    if (param.swipe) {
        ASSERT_TRUE(screen.events.swipe(dimmingView, param.direction));
    } else {
        ASSERT_TRUE(screen.events.tap(dimmingView));
    }

    // A closing sheet of height 300 slides back to y 667 and keeps its height; the slide and the
    // fading both take 0.5 s.
    if (param.closes) {
        const auto slide = lastAnimation(sheet->view(), "frame");
        EXPECT_EQ(std::get<ui::Rect>(slide->change(*sheet->view(), "frame")->to),
                  (ui::Rect{0, 667, 375, 300}));
        EXPECT_DOUBLE_EQ(slide->duration(), 0.5);
        EXPECT_DOUBLE_EQ(lastAnimation(dimmingView, "backgroundColor")->duration(), 0.5);
    }
    env.advance(0.5);
    EXPECT_EQ(screen.root->presentedViewController() == nullptr, param.closes);
    // Closing removes the dimming view from its superview; a sheet that stays leaves it in place.
    EXPECT_EQ(dimmingView->superview() == nullptr, param.closes);
    EXPECT_DOUBLE_EQ(screen.dimming(sheet), param.closes ? 0 : 0.5);
}

// Down and up swipes close like a tap, while left and right swipes do not. A sheet that answers
// false to beginning dismissal ignores both taps and swipes.
INSTANTIATE_TEST_SUITE_P(
    NuvBottomSheetViewController, DimmedArea,
    ::testing::Values(DimmedAreaCase{"tap", false, ui::SwipeDirection::down, true, true},
                      DimmedAreaCase{"swipeDown", true, ui::SwipeDirection::down, true, true},
                      DimmedAreaCase{"swipeUp", true, ui::SwipeDirection::up, true, true},
                      DimmedAreaCase{"swipeLeft", true, ui::SwipeDirection::left, true, false},
                      DimmedAreaCase{"swipeRight", true, ui::SwipeDirection::right, true, false},
                      DimmedAreaCase{"tapNotAllowed", false, ui::SwipeDirection::down, false, false},
                      DimmedAreaCase{"swipeNotAllowed", true, ui::SwipeDirection::down, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NuvBottomSheetViewController, ATapAboveTheDefaultSheetClosesIt) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = NuvBottomSheetViewController::create();
    screen.show(sheet);

    // y 100 is above the default sheet's top at 290.
    ASSERT_TRUE(screen.events.tapAt({187, 100}));
    env.advance(0.5);

    EXPECT_EQ(screen.root->presentedViewController(), nullptr);
    // The closed sheet is left at its off-screen frame.
    EXPECT_EQ(sheet->view()->frame(), belowScreen);
}

TEST(NuvBottomSheetViewController, TellsItsDelegateAboutItsLifeCycle) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = NuvBottomSheetViewController::create();
    // The presentation has already delivered loaded, willAppear and didAppear by the time show
    // returns.
    const auto delegate = screen.showRecording(sheet);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"loaded", "willAppear", "didAppear"}));

    sheet->dismiss(true);
    env.advance(0.5);
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"loaded", "willAppear", "didAppear", "willDismiss", "didDismiss"}));
}

TEST(NuvBottomSheetViewController, ADelegateSetAfterLoadingHearsNoDragProgress) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = NuvBottomSheetViewController::create();
    screen.show(sheet);
    const auto late = std::make_shared<RecordingDelegate>();
    sheet->setPopupDelegate(late);

    // 100 / 377 ≈ 0.27 with velocity 100 is cancelled, so the late delegate sees the dismissal
    // begin and the sheet reappear, but no percent changes.
    ASSERT_TRUE(screen.events.pan(sheet->view(), {{0, 50}, {0, 100}}, {0, 100}));
    env.advance(0.5);

    EXPECT_TRUE(late->percents.empty());
    EXPECT_EQ(late->events, (std::vector<std::string>{"willDismiss", "willAppear", "didAppear"}));
}

TEST(NuvBottomSheetViewController, WithoutInteractiveDismissalItHasNoDragButTapsStillClose) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = TestSheet::create({.dismissInteractively = false});
    screen.show(sheet);

    // Neither a pan recognizer nor an interaction controller exists when the sheet declines
    // interactive dismissal.
    EXPECT_FALSE(hasPanRecognizer(*sheet->view()));
    EXPECT_EQ(sheet->transitionHandler()->interactionController(), nullptr);

    ASSERT_TRUE(screen.events.tapAt({187, 100}));
    // Closing by tap still animates over 0.5 s.
    EXPECT_DOUBLE_EQ(lastAnimation(sheet->view(), "frame")->duration(), 0.5);
    env.advance(0.5);
    EXPECT_EQ(screen.root->presentedViewController(), nullptr);
}

TEST(NuvBottomSheetViewController, UpdatePopupHeightMovesTheTopEdgeOverThePresentDuration) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = TestSheet::create({.cornerRadius = 16});
    // Before presentation there is no presentation controller to update.
    sheet->updatePopupHeight(500);
    EXPECT_EQ(sheet->transitionHandler()->bottomPopupPresentationController(), nullptr);

    screen.show(sheet);
    // After presentation, the new height of 500 puts the top at 667 − 500 = 167.
    sheet->updatePopupHeight(500);

    const auto view = sheet->view();
    EXPECT_EQ(view->frame(), (ui::Rect{0, 167, 375, 500}));
    EXPECT_DOUBLE_EQ(lastAnimation(view, "frame")->duration(), 0.5);
    EXPECT_DOUBLE_EQ(screen.presentation(sheet)->popupHeight(), 500);

    // The new height governs later layouts, and the rounded corners follow the new bounds.
    screen.presentation(sheet)->containerView()->setNeedsLayout();
    env.layout();
    EXPECT_EQ(view->frame(), (ui::Rect{0, 167, 375, 500}));
    const auto mask = std::dynamic_pointer_cast<ui::ShapeLayer>(view->layer()->mask());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(
        mask->path(),
        ui::Path::roundedRect({0, 0, 375, 500}, ui::RectCorner::topLeft | ui::RectCorner::topRight, {16, 0}));
}

TEST(NuvBottomSheetViewController, EachPresentationGetsItsOwnPresentationController) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    const auto sheet = NuvBottomSheetViewController::create();
    screen.show(sheet);
    const std::weak_ptr<ostrevalkine::NuvBottomPopupPresentationController> first =
        screen.presentation(sheet);
    sheet->dismiss(true);
    env.advance(0.5);

    screen.show(sheet);

    // The earlier presentation controller was freed, and the new one shows the sheet at the
    // default frame and dimming again.
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(sheet->view()->frame(), shownFrame);
    EXPECT_DOUBLE_EQ(screen.dimming(sheet), 0.5);
}

// Each case closes the sheet its own way; captureless lambdas convert to this function pointer.
struct ClosingCase {
    const char* name;
    void (*close)(SheetScreen&, const std::shared_ptr<NuvBottomSheetViewController>&);
};

class ClosedSheet : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(ClosedSheet, IsFreedOnceNobodyHoldsIt) {
    ui::testing::TestEnvironment env;
    SheetScreen screen(env);
    std::weak_ptr<NuvBottomSheetViewController> weakSheet;
    std::weak_ptr<ui::View> weakView;
    std::weak_ptr<ostrevalkine::NuvBottomPopupTransitionHandler> weakHandler;
    {
        const auto sheet = NuvBottomSheetViewController::create();
        const auto delegate = screen.showRecording(sheet);
        weakSheet = sheet;
        weakView = sheet->view();
        weakHandler = sheet->transitionHandler();
        GetParam().close(screen, sheet);
        // One second covers the 0.5 s closing animations.
        env.advance(1);
        ASSERT_EQ(screen.root->presentedViewController(), nullptr);
    }
    // The block held the only strong references, so expiry shows that no route of closing leaves a
    // cycle keeping the sheet, its view or its transition handler alive.
    EXPECT_TRUE(weakSheet.expired());
    EXPECT_TRUE(weakView.expired());
    EXPECT_TRUE(weakHandler.expired());
}

// A tap above the sheet at y 100 and a drag to 250 / 377 ≈ 0.66 both pass the closing limits.
INSTANTIATE_TEST_SUITE_P(
    NuvBottomSheetViewController, ClosedSheet,
    ::testing::Values(ClosingCase{"byCode", [](SheetScreen&, const auto& sheet) { sheet->dismiss(true); }},
                      ClosingCase{"byTap",
                                  [](SheetScreen& screen, const auto&) {
                                      screen.events.tapAt({187, 100});
                                  }},
                      ClosingCase{"byDrag",
                                  [](SheetScreen& screen, const auto& sheet) {
                                      screen.events.pan(sheet->view(), {{0, 100}, {0, 250}}, {0, 100});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
