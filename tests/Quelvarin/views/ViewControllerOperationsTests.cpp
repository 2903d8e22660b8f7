/*
 * Tests the helpers that show timed and action alerts and toasts, find the top-most controller,
 * pop back, and close the framework while reporting why. HostApp gives each test a window, a host
 * controller and the list of close reasons reported to it, and presentFramework puts the
 * framework's navigation controller full-screen over the host. Time is moved by env.advance, and
 * settle is the wait the tests use for a transition to finish. The close tests check that a reason
 * is reported only after the framework's screens are gone, at most once per framework, from any of
 * its screens, and never after the host has closed it.
 */
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/views/ToastLabel.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "testing/EventGenerator.h"
#include "testing/Presentation.h"
#include "ui/animation/Animation.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/TabBarController.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;
using entrytest::HostApp;

// One second, long enough in these tests for any default presentation, push or dismissal to
// finish.
constexpr double settle = 1.0;

std::shared_ptr<ui::ViewController> makeController() {
    return foundation::make<ui::ViewController>();
}

/// The framework as start-up leaves it: a navigation controller presented full-screen over the host.
std::shared_ptr<ui::ViewController> presentFramework(ui::testing::TestEnvironment& env, const HostApp& app) {
    auto screen = makeController();
    auto navigation = ui::NavigationController::create(screen);
    // Presented full-screen, the navigation controller becomes the host's presentedViewController,
    // which the close tests then expect to be cleared.
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    app.host->present(navigation, true);
    env.advance(settle);
    return screen;
}

/// A new screen pushed over `root` in the framework's navigation controller.
std::shared_ptr<ui::ViewController> pushOver(ui::testing::TestEnvironment& env,
                                             const std::shared_ptr<ui::ViewController>& root) {
    auto pushed = makeController();
    root->navigationController()->pushViewController(pushed, false);
    env.advance(settle);
    return pushed;
}

// Collects only the controller's direct ToastLabel subviews, in subview order, so shown[0] is the
// first toast added.
std::vector<std::shared_ptr<ToastLabel>> toasts(const std::shared_ptr<ui::ViewController>& controller) {
    std::vector<std::shared_ptr<ToastLabel>> labels;
    for (const auto& subview : controller->view()->subviews()) {
        if (auto label = std::dynamic_pointer_cast<ToastLabel>(subview)) {
            labels.push_back(label);
        }
    }
    return labels;
}

TEST(TimedAlert, ShowsItsTextAsTheTitleAndClosesItselfTwoSecondsAfterItAppeared) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    std::vector<bool> completions;

    // The alert is deferred to the next queue turn; its two seconds are counted from when it has
    // appeared, not from this call.
    showAlert(app.host, "Something went wrong. please try again", 2,
              [&](bool done) { completions.push_back(done); });
    EXPECT_FALSE(ui::testing::currentAlert()) << "shown after the current turn";
    env.runUntilIdle();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Something went wrong. please try again");
    EXPECT_FALSE(alert->message());
    EXPECT_TRUE(alert->actions().empty());
    EXPECT_EQ(alert->preferredStyle(), ui::AlertController::Style::alert);

    // After the presentation transition plus 1.9 seconds the alert is still up; 0.1 more reaches
    // the two seconds, and the completion fires with true before the dismissal animation runs.
    env.advance(ui::defaultTransitionDuration + 1.9);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(ui::testing::currentAlert(), alert);
    env.advance(0.1);
    EXPECT_EQ(completions, std::vector<bool>{true}) << "at once, not after the dismissal animation";
    EXPECT_TRUE(alert->isBeingDismissed());
    env.advance(settle);
    EXPECT_FALSE(app.host->presentedViewController());
    // The completion runs once, even after the dismissal has ended.
    EXPECT_EQ(completions.size(), 1u);
}

// The host is already presenting something and the detached controller has no window, so neither
// alert can appear; both completions still run, in call order, two seconds after the calls.
TEST(TimedAlert, AnAlertThatCannotBePresentedStillCompletesAfterItsDelay) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto detached = makeController();
    app.host->present(makeController(), false);
    std::vector<std::string> completed;

    showAlert(app.host, "busy", 2, [&](bool) { completed.push_back("busy"); });
    showAlert(detached, "not in a window", 2, [&](bool) { completed.push_back("not in a window"); });
    env.advance(1.9);
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(completed.empty());
    env.advance(0.2);
    EXPECT_EQ(completed, (std::vector<std::string>{"busy", "not in a window"}));
}

// With nullopt titles the two shown actions default to Retry in the default style and Cancel in
// the cancel style, and the alert stays up until one is tapped.
TEST(ActionAlert, DefaultTitlesAreRetryThenCancel) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    std::vector<std::string> tapped;

    showActionAlert(
        app.host, "Error", "Something went wrong. please try again", true, std::nullopt, true, std::nullopt,
        [&](ui::AlertAction& action) { tapped.push_back("first " + action.title().value_or("")); },
        [&](ui::AlertAction& action) { tapped.push_back("second " + action.title().value_or("")); });
    EXPECT_FALSE(ui::testing::currentAlert());
    env.advance(settle);

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Something went wrong. please try again");
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "Retry");
    EXPECT_EQ(alert->actions()[0]->style(), ui::AlertAction::Style::defaultStyle);
    EXPECT_EQ(alert->actions()[1]->title(), "Cancel");
    EXPECT_EQ(alert->actions()[1]->style(), ui::AlertAction::Style::cancel);

    env.advance(5);
    EXPECT_EQ(ui::testing::currentAlert(), alert) << "stays until an action is tapped";
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    env.advance(settle);
    // Only the first handler runs, and it receives the tapped action, so it sees the title Retry.
    EXPECT_EQ(tapped, std::vector<std::string>{"first Retry"});
    EXPECT_FALSE(ui::testing::currentAlert());
}

// The show flags decide which actions exist and a given title replaces the default; with both
// flags off the alert has no actions at all.
TEST(ActionAlert, GivenTitlesAndFlagsDecideTheActions) {
    const struct {
        const char* name;
        bool showFirst;
        std::optional<std::string> firstTitle;
        bool showSecond;
        std::optional<std::string> secondTitle;
        std::vector<std::string> titles;
    } cases[] = {
        {"one close action", false, std::nullopt, true, "Close", {"Close"}},
        {"first only", true, "Again", false, std::nullopt, {"Again"}},
        {"none", false, std::nullopt, false, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh environment and host, so no alert from an earlier case is left on
        // screen.
        ui::testing::TestEnvironment env;
        HostApp app(env);
        showActionAlert(app.host, "Alert", std::nullopt, c.showFirst, c.firstTitle, c.showSecond,
                        c.secondTitle);
        env.advance(settle);
        const auto alert = ui::testing::currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_FALSE(alert->message());
        std::vector<std::string> titles;
        for (const auto& action : alert->actions()) {
            titles.push_back(action->title().value_or(""));
        }
        EXPECT_EQ(titles, c.titles);
    }
}

TEST(Toast, FadesInStaysForItsDelayFadesOutAndGoes) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto green = ui::Color::rgba(0, 0x8A / 255.0, 0x17 / 255.0);

    // Unlike alerts the toast is added at once, with the given colour, white 15-point centred text
    // on unlimited lines, 8-point rounded corners and insets of 10 and 15 points.
    showToast(app.host, " Copied ", green, 3.0, -30);
    const auto shown = toasts(app.host);
    ASSERT_EQ(shown.size(), 1u);
    const auto toast = shown[0];
    EXPECT_EQ(toast->text(), " Copied ");
    EXPECT_EQ(toast->backgroundColor(), green);
    EXPECT_EQ(toast->textColor(), ui::Color::white());
    EXPECT_EQ(toast->font(), ui::Font::systemFont(15));
    EXPECT_EQ(toast->textAlignment(), ui::TextAlignment::center);
    EXPECT_EQ(toast->numberOfLines(), 0);
    EXPECT_TRUE(toast->clipsToBounds());
    EXPECT_EQ(toast->layer()->cornerRadius(), 8);
    EXPECT_EQ(toast->textInsets(), (ui::EdgeInsets{10, 15, 10, 15}));
    // The fade-in runs over 0.5 seconds with ease-in from alpha 0, and the model alpha is already
    // 1.
    const auto fadeIn = ui::Animator::shared().lastAnimation(*toast, "alpha");
    ASSERT_TRUE(fadeIn);
    EXPECT_EQ(fadeIn->duration(), 0.5);
    EXPECT_TRUE(ui::contains(fadeIn->options(), ui::AnimationOptions::curveEaseIn));
    EXPECT_EQ(std::get<double>(fadeIn->change(*toast, "alpha")->from), 0.0);
    EXPECT_EQ(toast->alpha(), 1.0);

    // When the fade-in ends a fade-out is started: a 3-second delay, then 1 second with ease-out
    // to alpha 0.
    env.advance(0.5);
    const auto fadeOut = ui::Animator::shared().lastAnimation(*toast, "alpha");
    ASSERT_NE(fadeOut, fadeIn);
    EXPECT_EQ(fadeOut->delay(), 3.0);
    EXPECT_EQ(fadeOut->duration(), 1.0);
    EXPECT_TRUE(ui::contains(fadeOut->options(), ui::AnimationOptions::curveEaseOut));
    EXPECT_EQ(toast->alpha(), 0.0);
    // The label is removed when the fade-out ends, 4.5 seconds after the call: at 4.4 it is still
    // there, and at 4.6 it is gone.
    env.advance(3.9);
    EXPECT_TRUE(toast->superview()) << "still there until the fade-out ends";
    env.advance(0.2);
    EXPECT_FALSE(toast->superview());
}

TEST(Toast, WithoutAColourIsTranslucentBlackAndSitsAboveTheSafeAreaBottom) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    app.host->view()->setSafeAreaInsets({20, 0, 34, 0});

    // Without a colour the background is white 0 at alpha 0.7; the -30 offset puts the toast's
    // bottom 30 points above the safe area's bottom.
    showToast(app.host, "Saved", std::nullopt, 1.0, -30);
    env.layout();

    const auto toast = toasts(app.host).at(0);
    EXPECT_EQ(toast->backgroundColor(), ui::Color::white(0.0, 0.7));
    const auto frame = toast->frame();
    const auto width = app.host->view()->bounds().width();
    // With a 34-point bottom inset the toast's bottom is at the view height minus 34 minus 30, and
    // it is centred horizontally.
    EXPECT_DOUBLE_EQ(frame.maxY(), app.host->view()->bounds().height() - 34 - 30);
    EXPECT_DOUBLE_EQ(frame.midX(), width / 2);
    // The width passes the text's width plus 29, so both 15-point side insets are counted.
    EXPECT_GT(frame.width(), ui::TextMeasurer::width("Saved", ui::Font::systemFont(15)) + 29);
}

TEST(Toast, ALongMessageWrapsAndKeepsFifteenPointsFromBothEdges) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    // Forty repeats of "several words " make a text far wider than the view, to force wrapping.
    const std::string words = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            text += "several words ";
        }
        return text;
    }();

    showToast(app.host, words, std::nullopt, 1.0, -30);
    showToast(app.host, "second", std::nullopt, 1.0, -30);
    env.layout();

    const auto shown = toasts(app.host);
    ASSERT_EQ(shown.size(), 2u) << "a second toast is a label of its own";
    const auto frame = shown[0]->frame();
    // A wrapped toast keeps at least 15 points from each side of the host view and grows taller
    // than two lines.
    EXPECT_GE(frame.minX(), 15);
    EXPECT_LE(frame.maxX(), app.host->view()->bounds().width() - 15);
    EXPECT_GT(frame.height(), 2 * ui::Font::systemFont(15).lineHeight());
}

// With no argument the search starts at the window's root and follows the selected tab, the
// navigation controller's top screen and presented controllers until none is left.
TEST(TopMostViewController, FollowsNavigationTabsAndPresentationsToTheEnd) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto pushed = makeController();
    const auto navigation = ui::NavigationController::create(makeController());
    navigation->pushViewController(pushed, false);
    const auto tabs = ui::TabBarController::create();
    const auto firstTab = makeController();
    tabs->setViewControllers({firstTab, navigation});
    tabs->setSelectedIndex(1);
    app.window->setRootViewController(tabs);
    env.advance(settle);

    EXPECT_EQ(topMostViewController(), pushed);
    // Starting at a navigation controller gives its top screen; starting at a plain controller
    // with nothing presented gives that controller.
    EXPECT_EQ(topMostViewController(navigation), pushed) << "never the navigation controller itself";
    EXPECT_EQ(topMostViewController(firstTab), firstTab);

    const auto presented = makeController();
    pushed->present(presented, false);
    env.advance(settle);
    EXPECT_EQ(topMostViewController(), presented);
    // A presented controller wins over the pushed screen it covers, and a null start gives null.
    EXPECT_EQ(topMostViewController(nullptr), nullptr);
}

TEST(TopMostViewController, IsNothingWithoutAWindow) {
    ui::testing::TestEnvironment env;
    // Without a HostApp there is no window, so there is nothing to find.
    EXPECT_EQ(topMostViewController(), nullptr);
}

TEST(NavigateToPrevious, PopsInsideANavigationControllerAndDoesNothingOutside) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto root = makeController();
    const auto pushed = makeController();
    const auto navigation = ui::NavigationController::create(root);
    navigation->pushViewController(pushed, false);
    app.window->setRootViewController(navigation);

    // The pushed screen is popped, leaving only the root in the stack.
    navigateToPreviousViewController(pushed);
    env.advance(settle);
    EXPECT_EQ(navigation->viewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{root});

    // The host is not inside a navigation controller and null is no screen, so neither call
    // changes the stack.
    navigateToPreviousViewController(app.host);
    navigateToPreviousViewController(nullptr);
    env.advance(settle);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// For each reason the framework is dismissed and the reason's text reported once after the
// dismissal ends. A second close during the dismissal and a later one add nothing.
TEST(CloseSDK, EachReasonIsReportedOnceAfterTheScreensAreGone) {
    const struct {
        NuvSDKDismissType reason;
        const char* text;
    } cases[] = {
        {NuvSDKDismissType::session_expired, "SESSION_EXPIRED"},
        {NuvSDKDismissType::something_wentworng, "SOMETHING_WENTWORNG"},
        {NuvSDKDismissType::user_closed, "USER_CLOSED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui::testing::TestEnvironment env;
        HostApp app(env);
        const auto screen = presentFramework(env, app);

        closeSDK(screen, c.reason);
        env.advance(ui::defaultTransitionDuration / 2);
        // Halfway through the dismissal transition nothing has been reported yet.
        EXPECT_TRUE(app.closings.empty()) << "reported once the dismissal has ended";
        closeSDK(screen, c.reason);
        env.advance(settle);
        EXPECT_FALSE(app.host->presentedViewController());
        EXPECT_EQ(app.closings, std::vector<std::string>{c.text});

        closeSDK(screen, NuvSDKDismissType::session_expired);
        env.advance(settle);
        EXPECT_EQ(app.closings.size(), 1u) << "a late reply after the close reports nothing more";
    }
}

// Two screens in the same navigation stack share one close: the first reason is reported and the
// second is ignored.
TEST(CloseSDK, ASecondScreenOfTheSameFrameworkReportsNothingMore) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto root = presentFramework(env, app);
    const auto pushed = pushOver(env, root);

    closeSDK(pushed, NuvSDKDismissType::session_expired);
    closeSDK(root, NuvSDKDismissType::something_wentworng);
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_EQ(app.closings, std::vector<std::string>{"SESSION_EXPIRED"});
}

// The screen dismisses itself after the alert and only then asks to close, yet the reason is still
// reported exactly once.
TEST(CloseSDK, AScreenDismissedFirstStillReportsExactlyOnce) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto screen = presentFramework(env, app);

    showAlert(screen, "Something went wrong. please try again", 2, [screen](bool) {
        screen->dismiss(true, [screen] { closeSDK(screen, NuvSDKDismissType::something_wentworng); });
    });
    env.advance(settle);
    EXPECT_EQ(ui::testing::currentAlert()->title(), "Something went wrong. please try again");
    EXPECT_TRUE(app.closings.empty());
    env.advance(2 + settle);

    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_EQ(app.closings, std::vector<std::string>{"SOMETHING_WENTWORNG"});
}

// The pushed screen has been popped and has no parent, yet closing from it still dismisses the
// framework, together with what its root presented, and reports the reason.
TEST(CloseSDK, AScreenPoppedOffClosesTheWholeFrameworkItLeft) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto root = presentFramework(env, app);
    const auto pushed = pushOver(env, root);
    root->present(makeController(), false);
    navigateToPreviousViewController(pushed);
    env.advance(settle);
    ASSERT_FALSE(pushed->parent()) << "popped";

    closeSDK(pushed, NuvSDKDismissType::session_expired);
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController()) << "the framework and what it presented are gone";
    EXPECT_EQ(app.closings, std::vector<std::string>{"SESSION_EXPIRED"});
}

TEST(CloseSDK, AfterTheHostsCloseNoScreenReportsNotEvenOnePoppedOffBefore) {
    // Once the host has closed the framework, no screen reports, not even one popped off before
    // the close; with the refusal, closeSDKAfterAlert does not show its alert either.
    for (const bool refusal : {false, true}) {
        SCOPED_TRACE(refusal ? "refusal" : "session over");
        ui::testing::TestEnvironment env;
        HostApp app(env);
        const auto root = presentFramework(env, app);
        const auto navigation = root->navigationController();
        const auto pushed = pushOver(env, root);
        navigateToPreviousViewController(pushed);
        env.advance(settle);

        // As the entry object's `dismiss()` does.
        closedByHost(navigation);
        dismissFramework(navigation);
        env.advance(settle);
        ASSERT_FALSE(app.host->presentedViewController());
        if (refusal) {
            closeSDKAfterAlert(pushed, NuvSDKDismissType::something_wentworng, "Refused", 2);
        } else {
            closeSDK(pushed, NuvSDKDismissType::session_expired);
        }
        closeSDK(root, NuvSDKDismissType::session_expired);
        env.advance(3 + settle);

        EXPECT_FALSE(ui::testing::currentAlert());
        EXPECT_TRUE(app.closings.empty());
    }
}

/// How the framework's screens stand when a covered one is refused.
enum class Stack { covered, poppedOff };

TEST(CloseSDKAfterAlert, ShowsOnTheScreenOnTopThenClosesTheFrameworkAndReportsOnce) {
    // The refused screen is covered by the pushed one in the first case and popped off in the
    // second; either way the alert shows over the screen on top.
    for (const auto stack : {Stack::covered, Stack::poppedOff}) {
        SCOPED_TRACE(stack == Stack::covered ? "covered" : "popped off");
        ui::testing::TestEnvironment env;
        HostApp app(env);
        const auto root = presentFramework(env, app);
        const auto navigation = root->navigationController();
        const auto pushed = pushOver(env, root);
        // The screen refused is one the cardholder no longer sees.
        auto refused = root;
        auto onTop = pushed;
        if (stack == Stack::poppedOff) {
            navigateToPreviousViewController(pushed);
            env.advance(settle);
            std::swap(refused, onTop);
        }

        closeSDKAfterAlert(refused, NuvSDKDismissType::something_wentworng,
                           "Something went wrong. please try again", 2);
        env.runUntilIdle();
        const auto alert = ui::testing::currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Something went wrong. please try again");
        EXPECT_EQ(navigation->topViewController(), onTop);
        // The alert is presented by the navigation controller and leaves its top screen unchanged.
        EXPECT_EQ(navigation->presentedViewController(), alert) << "over the screen on top";

        // What lands meanwhile neither shows nor reports.
        closeSDK(onTop, NuvSDKDismissType::session_expired);
        closeSDKAfterAlert(onTop, NuvSDKDismissType::something_wentworng, "Again", 2);
        // At the presentation transition plus 1.9 seconds the alert is still up and nothing is
        // reported; 0.1 more reaches the two seconds, and settle lets the framework's dismissal
        // end.
        env.advance(ui::defaultTransitionDuration + 1.9);
        EXPECT_EQ(ui::testing::currentAlert(), alert);
        EXPECT_TRUE(app.closings.empty());
        EXPECT_EQ(app.host->presentedViewController(), navigation);

        env.advance(0.1 + settle);
        EXPECT_FALSE(ui::testing::currentAlert());
        EXPECT_FALSE(app.host->presentedViewController());
        EXPECT_EQ(app.closings, std::vector<std::string>{"SOMETHING_WENTWORNG"});
        // After the reported close, another close from the refused screen reports nothing.
        closeSDK(refused, NuvSDKDismissType::session_expired);
        env.advance(settle);
        EXPECT_EQ(app.closings.size(), 1u);
    }
}

// If the host closes the framework while the message shows, the message goes away with it and its
// reason is never reported.
TEST(CloseSDKAfterAlert, TheHostsCloseWhileTheMessageShowsLeavesItUnreported) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto root = presentFramework(env, app);

    closeSDKAfterAlert(root, NuvSDKDismissType::something_wentworng, "Something went wrong. please try again",
                       2);
    env.advance(1);
    ASSERT_TRUE(ui::testing::currentAlert());
    const auto navigation = root->navigationController();
    closedByHost(navigation);
    dismissFramework(navigation);
    env.advance(3 + settle);

    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_TRUE(app.closings.empty());
}

TEST(CloseSDK, WithoutACallbackTheFrameworkClosesSilently) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    // With no close callback the framework is still dismissed, and nothing is reported.
    NuvCD::shared()->onSDKClose() = nullptr;
    const auto screen = presentFramework(env, app);

    closeSDK_onClickClose(screen);
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_TRUE(app.closings.empty());
}

TEST(CloseSDK, TheCallbackOfAValueTheHostAssignedIsTheOneCalled) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto own = NuvCD::create();
    std::vector<std::string> received;
    own->onSDKClose() = [&](const std::string& reason) { received.push_back(reason); };
    // The host replaces the shared value with its own instance; the reason goes to that instance's
    // callback, and app.closings stays empty.
    NuvCDProtocol::shared() = own;
    const auto screen = presentFramework(env, app);

    closeSDK(screen, NuvSDKDismissType::session_expired);
    env.advance(settle);

    EXPECT_EQ(received, std::vector<std::string>{"SESSION_EXPIRED"});
    EXPECT_TRUE(app.closings.empty());
}

} // namespace
