/*
 * Checks modal presentation and dismissal. It covers when a presentation is refused and why, how
 * long transitions take, and which appearance callbacks fire for each presentation style. It also
 * checks where a sheet is placed and how dismissal is routed from pushed or presenting
 * controllers. Further tests show stacked presentations collapsing together, finished controllers
 * being freed, and replacing the window's root ending presentations. Tests use the fixture's
 * `root` controller in `window`, the shared callback log and the environment clock. Completion
 * handlers are observed through local flags captured by reference.
 */
#include "platform/ui/controllers/ControllerTestSupport.h"

#include "testing/Presentation.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/PresentationController.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform::test {
namespace {

using PresentationTest = ControllerTest;
using Reason = PresentationRefusal::Reason;

// A presenter without a window refuses with notInWindow and keeps a weak reference to the refused
// controller. No links are made and no callback runs.
TEST_F(PresentationTest, PresenterOutsideAWindowRefusesAndNeverCompletes) {
    const auto offscreen = screen("offscreen");
    const auto modal = screen("modal");
    bool completed = false;
    offscreen->present(modal, true, [&] { completed = true; });
    // Letting time pass shows the completion is dropped, not just delayed.
    env.advance(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(offscreen->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    ASSERT_TRUE(offscreen->lastPresentationRefusal());
    EXPECT_EQ(offscreen->lastPresentationRefusal()->reason, Reason::notInWindow);
    EXPECT_EQ(offscreen->lastPresentationRefusal()->refused.lock(), modal);
    EXPECT_TRUE(log->empty());
}

// While "first" is presented, "second" is refused with alreadyPresenting, its completion is
// dropped and it stays disappeared.
TEST_F(PresentationTest, PresenterThatAlreadyPresentsRefusesTheSecond) {
    const auto first = screen("first");
    const auto second = screen("second");
    root->present(first, false);
    bool completed = false;
    root->present(second, false, [&] { completed = true; });
    env.advance(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(root->presentedViewController(), first);
    ASSERT_TRUE(root->lastPresentationRefusal());
    EXPECT_EQ(root->lastPresentationRefusal()->reason, Reason::alreadyPresenting);
    EXPECT_EQ(second->appearanceState(), ViewController::AppearanceState::disappeared);
}

// Presenting a controller that is already presented, here from itself, is refused with
// alreadyPresented.
TEST_F(PresentationTest, AControllerCannotBePresentedTwice) {
    const auto modal = screen("modal");
    root->present(modal, false);
    modal->present(modal, false);
    ASSERT_TRUE(modal->lastPresentationRefusal());
    EXPECT_EQ(modal->lastPresentationRefusal()->reason, Reason::alreadyPresented);
}

// Without animation, completions run during the call. With animation, they are still pending at
// half the duration and run once the full duration has passed.
TEST_F(PresentationTest, AnimatedTransitionsTakeTheDurationOthersEndOnTheSameTurn) {
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        const auto modal = screen("modal");
        std::vector<std::string> events;
        root->present(modal, animated, [&] { events.push_back("presented"); });
        EXPECT_EQ(events.empty(), animated);
        env.advance(defaultTransitionDuration / 2);
        EXPECT_EQ(events.empty(), animated);
        env.advance(defaultTransitionDuration / 2);
        EXPECT_EQ(events, std::vector<std::string>{"presented"});

        // Dismissal unlinks the modal at once. Its completion is already in the list only when not
        // animated, so the size is 2 then and 1 while animating.
        modal->dismiss(animated, [&] { events.push_back("dismissed"); });
        EXPECT_EQ(root->presentedViewController(), nullptr) << "unlinked when the dismissal starts";
        EXPECT_EQ(events.size(), animated ? 1U : 2U);
        env.advance(defaultTransitionDuration);
        EXPECT_EQ(events, (std::vector<std::string>{"presented", "dismissed"}));
        EXPECT_EQ(modal->viewIfLoaded()->window(), nullptr);
    }
}

// One presentation style with the callbacks expected while presenting and while dismissing, and
// whether the presenter's view is hidden once presented.
struct AppearanceCase {
    const char* name;
    ModalPresentationStyle style;
    std::vector<std::string> present;
    std::vector<std::string> dismiss;
    bool presenterHidden;
};

// Full screen hides the presenter and gives it callbacks too. Over-full-screen and page-sheet
// leave the presenter visible, so only the modal's callbacks are logged.
TEST_F(PresentationTest, AppearanceCallbacksFollowThePresentationStyle) {
    const std::vector<AppearanceCase> cases = {
        {"full screen",
         ModalPresentationStyle::fullScreen,
         {"root.willDisappear", "modal.willAppear", "root.didDisappear", "modal.didAppear", "completion"},
         {"modal.willDisappear", "root.willAppear", "modal.didDisappear", "root.didAppear", "completion"},
         true},
        {"over full screen",
         ModalPresentationStyle::overFullScreen,
         {"modal.willAppear", "modal.didAppear", "completion"},
         {"modal.willDisappear", "modal.didDisappear", "completion"},
         false},
        {"page sheet",
         ModalPresentationStyle::pageSheet,
         {"modal.willAppear", "modal.didAppear", "completion"},
         {"modal.willDisappear", "modal.didDisappear", "completion"},
         false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto modal = screen("modal");
        modal->setModalPresentationStyle(entry.style);
        log->clear();
        root->present(modal, true, [&] { log->push_back("completion"); });
        env.advance(defaultTransitionDuration);
        EXPECT_EQ(*log, entry.present);
        EXPECT_EQ(root->view()->isHidden(), entry.presenterHidden);
        // The presented view sits inside a container view that is itself a direct subview of the
        // window.
        EXPECT_EQ(modal->view()->superview()->superview(), window);
        log->clear();
        modal->dismiss(true, [&] { log->push_back("completion"); });
        // The presenter is unhidden when the dismissal starts, not when it ends.
        EXPECT_FALSE(root->view()->isHidden()) << "the presenter shows again as the dismissal starts";
        env.advance(defaultTransitionDuration);
        EXPECT_EQ(*log, entry.dismiss);
        // Both transitions were animated, so every animated flag recorded by the modal's callbacks
        // is true.
        EXPECT_TRUE(
            std::all_of(modal->animatedFlags.begin(), modal->animatedFlags.end(), [](bool a) { return a; }));
    }
}

// No style is set, so this relies on the default placement: the frame starts sheetTopInset down
// and fills the rest of the window's height.
TEST_F(PresentationTest, PageSheetSitsBelowTheTopInset) {
    const auto modal = screen("modal");
    root->present(modal, false);
    EXPECT_EQ(modal->view()->frame().y(), PresentationController::sheetTopInset);
    EXPECT_EQ(modal->view()->frame().height(),
              window->bounds().height() - PresentationController::sheetTopInset);
}

// A screen pushed inside a presented navigation controller reports the navigation controller's
// presenter as its presenting controller. Dismissing from it closes the whole navigation
// controller.
TEST_F(PresentationTest, DismissFromAPushedScreenClosesThePresentedNavigationController) {
    const auto first = screen("first");
    const auto pushed = screen("pushed");
    const auto navigation = NavigationController::create(first);
    navigation->setModalPresentationStyle(ModalPresentationStyle::fullScreen);
    root->present(navigation, false);
    navigation->pushViewController(pushed, false);
    EXPECT_EQ(pushed->presentingViewController(), root);

    bool closed = false;
    pushed->dismiss(true, [&] { closed = true; });
    // The link to root goes as soon as the dismissal starts; the completion and the callbacks wait
    // for the clock.
    EXPECT_EQ(root->presentedViewController(), nullptr);
    env.advance(defaultTransitionDuration);
    EXPECT_TRUE(closed);
    EXPECT_EQ(navigation->viewIfLoaded()->window(), nullptr);
    EXPECT_EQ(pushed->appearanceState(), ViewController::AppearanceState::disappeared);
    EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::appeared);
}

// A presentation from the navigation controller's top screen is hosted by the navigation
// controller. Dismissing from that screen closes only what it presents and leaves the navigation
// controller presented by root.
TEST_F(PresentationTest, DismissOnAPresenterDismissesWhatItPresentsOnly) {
    const auto navigation = NavigationController::create(screen("first"));
    root->present(navigation, false);
    const auto over = screen("over");
    navigation->topViewController()->present(over, false);
    EXPECT_EQ(navigation->presentedViewController(), over) << "the navigation controller hosts it";
    navigation->topViewController()->dismiss(false);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), navigation);
}

// A second dismissal while the first is still running completes at once, and the first completes
// only when its transition ends. A controller never presented also completes at once.
TEST_F(PresentationTest, DismissingWhatIsGoneCompletesAtOnce) {
    const auto modal = screen("modal");
    root->present(modal, false);
    int first = 0;
    int second = 0;
    modal->dismiss(true, [&] { ++first; });
    modal->dismiss(true, [&] { ++second; });
    EXPECT_EQ(second, 1) << "already leaving: nothing left to dismiss";
    EXPECT_EQ(first, 0);
    env.advance(defaultTransitionDuration);
    EXPECT_EQ(first, 1);

    int never = 0;
    screen("never shown")->dismiss(true, [&] { ++never; });
    EXPECT_EQ(never, 1);
}

// Because dismissal unlinks at its start, the presenter can present a new controller while the old
// one is still animating away.
TEST_F(PresentationTest, PresenterCanPresentAgainWhileTheOldOneLeaves) {
    const auto old = screen("old");
    const auto fresh = screen("fresh");
    root->present(old, false);
    old->dismiss(true);
    bool presented = false;
    root->present(fresh, true, [&] { presented = true; });
    env.advance(defaultTransitionDuration);
    EXPECT_TRUE(presented);
    EXPECT_EQ(root->presentedViewController(), fresh);
    EXPECT_EQ(old->viewIfLoaded()->window(), nullptr);
}

// Dismissing from root removes the whole chain above it; will callbacks run top-down, then did
// callbacks top-down.
TEST_F(PresentationTest, DismissingALowerControllerTakesTheOnesAboveWithIt) {
    const auto lower = screen("lower");
    const auto upper = screen("upper");
    root->present(lower, false);
    lower->present(upper, false);
    EXPECT_EQ(ui::testing::presentedChain(), (std::vector<std::shared_ptr<ViewController>>{lower, upper}));
    log->clear();
    root->dismiss(false);
    EXPECT_TRUE(ui::testing::presentedChain().empty());
    EXPECT_EQ(upper->viewIfLoaded()->window(), nullptr);
    EXPECT_EQ(*log, (CallbackLog{"upper.willDisappear", "lower.willDisappear", "upper.didDisappear",
                                 "lower.didDisappear"}));
}

// The inner blocks drop the test's own strong references. Once the transitions end, nothing else
// may keep the controllers, so the weak pointers expire.
TEST_F(PresentationTest, DismissedAndPoppedControllersAreFreed) {
    std::weak_ptr<ViewController> presented;
    std::weak_ptr<ViewController> popped;
    {
        const auto modal = screen("modal");
        presented = modal;
        root->present(modal, true);
        env.advance(defaultTransitionDuration);
        modal->dismiss(true);
    }
    env.advance(defaultTransitionDuration);
    EXPECT_TRUE(presented.expired());

    const auto navigation = NavigationController::create(screen("first"));
    window->setRootViewController(navigation);
    {
        const auto pushed = screen("pushed");
        popped = pushed;
        navigation->pushViewController(pushed, true);
        env.advance(defaultTransitionDuration);
        navigation->popViewController(true);
    }
    env.advance(defaultTransitionDuration);
    EXPECT_TRUE(popped.expired());
}

// Replacing the root ends its presentation synchronously: the link, the modal's window and its
// appearance all change without advancing the clock.
TEST_F(PresentationTest, ReplacingTheRootEndsItsPresentations) {
    const auto modal = screen("modal");
    root->present(modal, false);
    window->setRootViewController(screen("other"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->viewIfLoaded()->window(), nullptr);
    EXPECT_EQ(modal->appearanceState(), ViewController::AppearanceState::disappeared);
}

// After reset, the window holds the last strong reference to "first". Replacing the root frees it
// and finishes the running animated dismissal at once, with its completion called.
TEST_F(PresentationTest, ReplacingTheRootEndsTheDismissalItRunsAtOnce) {
    auto first = screen("first");
    const std::weak_ptr<ViewController> watched = first;
    window->setRootViewController(first);
    const auto leaving = screen("leaving");
    leaving->setModalPresentationStyle(ModalPresentationStyle::fullScreen);
    first->present(leaving, false);
    bool dismissed = false;
    leaving->dismiss(true, [&] { dismissed = true; });
    first.reset();
    window->setRootViewController(screen("other"));
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(leaving->viewIfLoaded()->window(), nullptr) << "nothing of it stays in the window";
    EXPECT_EQ(leaving->appearanceState(), ViewController::AppearanceState::disappeared);
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
