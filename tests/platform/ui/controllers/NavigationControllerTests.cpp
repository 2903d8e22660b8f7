/*
 * Exercises the navigation controller inside a window prepared by the shared controller fixture.
 * It covers pushing and popping screens, the order of appearance callbacks in the shared log, and
 * the bar that mirrors the top item and follows the interface style. It also covers taps on bar
 * items and how the visible and top-most controllers are found across stacks, tabs and
 * presentations. Each test starts with a navigation controller rooted at "first" and installed as
 * the window's root, with the log emptied. Animated steps finish only after the test clock is
 * advanced by the transition duration.
 */
#include "platform/ui/controllers/ControllerTestSupport.h"

#include "testing/Presentation.h"
#include "ui/controllers/ActionView.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/NavigationBar.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/NavigationItem.h"
#include "ui/controllers/TabBarController.h"
#include "ui/controllers/TopMostViewController.h"
#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform::test {
namespace {

// Fixture whose members build the stack; the constructor body runs after them and puts the stack
// on screen.
class NavigationControllerTest : public ControllerTest {
protected:
    NavigationControllerTest() {
        window->setRootViewController(navigation);
        // Installing the root logs appearance callbacks for "first"; clearing them leaves each
        // test comparing only its own entries.
        log->clear();
    }
    // Declared before `navigation`, so it is already constructed when `navigation`'s initializer
    // passes it to create.
    std::shared_ptr<RecordingController> first = screen("first");
    std::shared_ptr<NavigationController> navigation = NavigationController::create(first);
};

TEST_F(NavigationControllerTest, PushAndPopSwapScreensWithAppearanceCallbacks) {
    // The same steps run without and then with animation; each pass pushes a fresh "second" and
    // pops it, so the stack is back to {first} before the next pass.
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        const auto second = screen("second");
        log->clear();
        navigation->pushViewController(second, animated);
        EXPECT_EQ(navigation->viewControllers(),
                  (std::vector<std::shared_ptr<ViewController>>{first, second}));
        EXPECT_EQ(second->navigationController(), navigation);
        // Callbacks are compared only after the clock moves, so both passes expect all four
        // entries at this point.
        env.advance(defaultTransitionDuration);
        EXPECT_EQ(*log, (CallbackLog{"first.willDisappear", "second.willAppear", "first.didDisappear",
                                     "second.didAppear"}));
        // The covered screen's view was loaded when it was shown, so viewIfLoaded is non-null here
        // and only its superview is cleared.
        EXPECT_EQ(first->viewIfLoaded()->superview(), nullptr) << "the covered screen leaves the tree";

        log->clear();
        EXPECT_EQ(navigation->popViewController(animated), second);
        EXPECT_EQ(navigation->topViewController(), first);
        // Only while animating: before the clock moves, just the will callbacks have run and the
        // did callbacks wait for the transition to end.
        if (animated) {
            EXPECT_EQ(*log, (CallbackLog{"second.willDisappear", "first.willAppear"}));
        }
        env.advance(defaultTransitionDuration);
        EXPECT_EQ(*log, (CallbackLog{"second.willDisappear", "first.willAppear", "second.didDisappear",
                                     "first.didAppear"}));
        // Popping clears the popped controller's link to its navigation controller.
        EXPECT_EQ(second->navigationController(), nullptr);
    }
}

// With only the root on the stack, pop returns null, pop-to-root returns an empty list, and no
// callback runs.
TEST_F(NavigationControllerTest, PopAtTheRootDoesNothing) {
    EXPECT_EQ(navigation->popViewController(true), nullptr);
    EXPECT_TRUE(navigation->popToRootViewController(true).empty());
    EXPECT_EQ(navigation->viewControllers().size(), 1U);
    EXPECT_TRUE(log->empty());
}

// The popped screens come back in stack order. Only the outgoing top ("third") and the root get
// callbacks, because "second" was never on screen.
TEST_F(NavigationControllerTest, PopToRootReturnsThePoppedScreens) {
    const auto second = screen("second");
    const auto third = screen("third");
    navigation->setViewControllers({first, second, third}, false);
    log->clear();
    const auto popped = navigation->popToRootViewController(false);
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{second, third}));
    EXPECT_EQ(*log, (CallbackLog{"third.willDisappear", "first.willAppear", "third.didDisappear",
                                 "first.didAppear"}));
}

// Pushing a controller already on the stack, a navigation controller, or null each leaves the
// stack at its single root.
TEST_F(NavigationControllerTest, RepeatedOrNestedPushesAreIgnored) {
    navigation->pushViewController(first, false);
    navigation->pushViewController(NavigationController::create(screen("inner")), false);
    navigation->pushViewController(nullptr, false);
    EXPECT_EQ(navigation->viewControllers().size(), 1U);
}

// Hiding without animation and showing with animation both change the bar's hidden flag at once,
// without advancing the clock.
TEST_F(NavigationControllerTest, BarHidesAndShowsTheTopItem) {
    const auto bar = navigation->navigationBar();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    navigation->setNavigationBarHidden(true, false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(bar->isHidden());
    navigation->setNavigationBarHidden(false, true);
    EXPECT_FALSE(bar->isHidden());

    first->setTitle("Home");
    const auto second = screen("second");
    second->setTitle("Details");
    navigation->pushViewController(second, false);
    EXPECT_EQ(bar->titleLabel()->text(), "Details");
    EXPECT_FALSE(bar->backButton()->isHidden());
    // The back button takes the title of the screen below ("Home"), while the title label shows
    // the top screen's title.
    EXPECT_EQ(bar->backButton()->title(), "Home");
    second->navigationItem()->setHidesBackButton(true, false);
    EXPECT_TRUE(bar->backButton()->isHidden());
}

// For each style, the bar, its title and the root view resolve against the bar's own traits; the
// ASSERT stops the pass if the style never reached those traits.
TEST_F(NavigationControllerTest, BarAndRootFollowTheInterfaceStyle) {
    const auto bar = navigation->navigationBar();
    for (const auto style : {UserInterfaceStyle::light, UserInterfaceStyle::dark}) {
        env.setInterfaceStyle(style);
        const auto traits = bar->traitCollection();
        ASSERT_EQ(traits.userInterfaceStyle, style);
        const Color background = Color::systemBackground().resolved(traits);
        const Color text = Color::label().resolved(traits);
        EXPECT_EQ(bar->backgroundColor()->resolved(traits), background);
        EXPECT_EQ(bar->titleLabel()->textColor()->resolved(traits), text);
        EXPECT_EQ(navigation->view()->backgroundColor()->resolved(traits), background);
        EXPECT_NE(background, text) << "the title stays readable";
    }
}

// A back-button tap pops "second" once the transition time has passed.
TEST_F(NavigationControllerTest, BackButtonAndBarItemsReactToTaps) {
    const auto second = screen("second");
    navigation->pushViewController(second, false);
    const auto bar = navigation->navigationBar();
    ASSERT_TRUE(bar->backButton()->performTap());
    env.advance(defaultTransitionDuration);
    EXPECT_EQ(navigation->topViewController(), first);

    int taps = 0;
    // Setting left items on the top screen's navigation item rebuilds the bar's left item views
    // right away, so they can be checked without layout.
    first->navigationItem()->setLeftBarButtonItems(
        {BarButtonItem::withTitle("Close", [&](BarButtonItem&) { ++taps; })});
    ASSERT_EQ(bar->leftItemViews().size(), 1U);
    // Left item views are ActionViews; a single tap calls the item's handler exactly once.
    auto button = std::dynamic_pointer_cast<ActionView>(bar->leftItemViews().front());
    ASSERT_NE(button, nullptr);
    button->performTap();
    EXPECT_EQ(taps, 1);
}

// The visible controller is whatever is presented over the top of the stack, and the navigation
// controller reports itself as the presenter.
TEST_F(NavigationControllerTest, VisibleControllerIsWhatIsPresentedOverTheStack) {
    EXPECT_EQ(navigation->visibleViewController(), first);
    const auto modal = screen("modal");
    first->present(modal, false);
    EXPECT_EQ(navigation->visibleViewController(), modal);
    EXPECT_EQ(navigation->presentedViewController(), modal);
    EXPECT_EQ(ui::testing::navigationStack(first), navigation->viewControllers());
}

// The top-most lookup descends through a navigation controller's top, a tab controller's selected
// child and presented controllers. It yields null for a null start or for a navigation controller
// with no root.
TEST_F(NavigationControllerTest, TopMostFollowsNavigationTabsAndPresentations) {
    EXPECT_EQ(topMostViewController(), first);
    const auto tabs = TabBarController::create();
    const auto inner = screen("inner");
    const auto other = screen("other");
    tabs->setViewControllers({NavigationController::create(inner), other});
    window->setRootViewController(tabs);
    EXPECT_EQ(topMostViewController(), inner);
    tabs->setSelectedIndex(1);
    EXPECT_EQ(topMostViewController(), other);
    const auto modal = NavigationController::create(screen("modal root"));
    other->present(modal, false);
    EXPECT_EQ(topMostViewController(), modal->topViewController());
    EXPECT_EQ(topMostViewController(nullptr), nullptr);
    EXPECT_EQ(topMostViewController(NavigationController::create(nullptr)), nullptr);
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
