/*
 * Drives NuvCD::present and dismiss end to end through HostApp and TestEnvironment. It covers
 * which screen each flow shows and how it is wrapped, the device-owner gate with its prompts,
 * failure alerts and cancellation, language and layout direction, and the progress overlay's
 * style. It also covers repeated and overlapping runs, missing bundles or storyboards, and calls
 * from other threads. Most checks follow env.advance or runUntilIdle, because present and dismiss
 * do their work on the main queue. Console lines counted by countLines show which steps ran.
 */
#include "HostApp.h"
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/UserDefaults.h"
#include "hud/ProgressOverlay.h"
#include "testing/EventGenerator.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/NavigationController.h"
#include "ui/graphics/Image.h"
#include "ui/resources/StoryboardRegistry.h"
#include "ui/view/ImageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <thread>

namespace {

using namespace quelvarin;
using entrytest::HostApp;
using Outcome = auth::ScriptedAuthenticator::Outcome;

// The time every test advances by to let a presentation or dismissal finish.
constexpr double settle = HostApp::settle;

// Matches by prefix, so a line carrying data after its label still counts; for example, "Initial
// Master data>> {" matches the master data dump whatever follows the brace.
int countLines(const std::string& prefix) {
    const auto& lines = foundation::Console::shared().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line) { return line.starts_with(prefix); }));
}

TEST(StartUp, TheCardFlowPresentsTheCardScreenFullScreenInANavigationControllerWithAHiddenBar) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    // As the prompt count below shows, configuring with only a flow leaves no gate prompt in the
    // way.
    HostApp::configure(NuvFlowType::card);

    NuvCD::shared()->present(app.host);
    EXPECT_FALSE(app.host->presentedViewController()) << "nothing is shown before the main queue turns";
    env.advance(settle);

    const auto navigation = app.presentedNavigation();
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->modalPresentationStyle(), ui::ModalPresentationStyle::fullScreen);
    // The host is set to present over full screen while the navigation itself is full screen.
    EXPECT_EQ(app.host->modalPresentationStyle(), ui::ModalPresentationStyle::overFullScreen);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<NuvCDViewController>(navigation->topViewController()));
    EXPECT_EQ(ui::testing::topViewController(), navigation->topViewController());
    // The entry object remembers both what it presented and the host it presented from; later
    // dismissal tests depend on these two.
    EXPECT_EQ(HostApp::entry()->presentedViewController(), navigation);
    EXPECT_EQ(HostApp::entry()->parentController(), app.host);
    EXPECT_EQ(env.authenticator().promptCount(), 0u);
    // Exactly one master data line is logged for one present.
    EXPECT_EQ(countLines("Initial Master data>> {"), 1);
    EXPECT_EQ(countLines("Bio Auth Success...."), 0);
    EXPECT_TRUE(app.closings.empty());
}

TEST(StartUp, TheStatementsFlowPresentsTheTransactionListAsTheRootOfTheStatementsFlow) {
    ui::testing::TestEnvironment env;
    HostApp app(env);

    // launch configures the flow, presents and settles, returning the presented navigation, or
    // null when nothing was shown.
    const auto navigation = app.launch(env, NuvFlowType::statements);

    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    const auto list =
        std::dynamic_pointer_cast<NuvCDTransactionListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    // The list keeps the flow it was started for.
    EXPECT_EQ(list->sdkFlowType, NuvFlowType::statements);
}

TEST(StartUp, AnUnsetFlowPresentsNothingButRemembersTheHostAndStylesTheOverlay) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    // The logo comes from the framework's own bundle; the overlay must end up with this same
    // image.
    const auto logo = ui::Image::named("brand_logo", foundation::Bundle::withIdentifier("com.quelvarin.sdk"));
    ASSERT_TRUE(logo);
    NuvCD::shared()->brandLogoImage() = logo;

    // With no flow, present still records the host as parent and styles the overlay, but shows no
    // screen.
    app.launch(env, std::nullopt);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_EQ(HostApp::entry()->parentController(), app.host);
    EXPECT_FALSE(HostApp::entry()->presentedViewController());
    EXPECT_EQ(countLines("Initial Master data>> "), 1);
    const auto& style = hud::ProgressOverlay::shared().style();
    EXPECT_EQ(style.maskType, hud::MaskType::black);
    EXPECT_EQ(style.displayStyle, hud::DisplayStyle::custom);
    // No theme colour was set, so the background is the built-in one: red 76, green 125, blue 255,
    // opaque.
    EXPECT_EQ(style.backgroundColor, ui::Color::rgba(76 / 255.0, 125 / 255.0, 1.0));
    EXPECT_EQ(style.foregroundColor, ui::Color::white());
    EXPECT_TRUE(ui::sameImage(style.logoImage, logo));
    EXPECT_EQ(style.logoSize, (ui::Size{35, 35}));
    EXPECT_EQ(style.titleFont, ui::Font::systemFont(12));
}

TEST(StartUp, TheOverlayTakesTheHostsThemeColourFullyOpaque) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    HostApp::configure(std::nullopt);
    // The first six hex digits give red 0x11, green 0x22, blue 0x33; the trailing 80 is not used,
    // and the alpha is forced to 1.0.
    NuvCD::shared()->themeColorHexString() = "#11223380";

    NuvCD::shared()->present(app.host);
    env.runUntilIdle();

    EXPECT_EQ(hud::ProgressOverlay::shared().style().backgroundColor,
              ui::Color::rgba(0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0, 1.0));
}

TEST(StartUp, AnUnsetGatePromptsAndThenReadsTrue) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    // A second argument of nullopt leaves the gate setting unset instead of switched off.
    HostApp::configure(NuvFlowType::card, std::nullopt);

    NuvCD::shared()->present(app.host);
    // present fills the unset gate with true at once, before any queued work.
    EXPECT_EQ(NuvCD::shared()->nuvEnableBioMetric(), true) << "written before the main queue turns";
    env.runUntilIdle();
    ASSERT_EQ(env.authenticator().promptCount(), 1u);
    EXPECT_EQ(env.authenticator().prompts()[0].reason, "To view your Card number and CVV");
    EXPECT_FALSE(app.host->presentedViewController()) << "nothing before the owner answers";

    ASSERT_TRUE(env.authenticator().answerPending(Outcome::succeeded()));
    env.advance(settle);

    ASSERT_TRUE(app.presentedNavigation());
    EXPECT_TRUE(app.presentedScreen<NuvCDViewController>());
    EXPECT_EQ(countLines("Bio Auth Success...."), 1);
    EXPECT_TRUE(app.closings.empty());
}

TEST(StartUp, AGateSwitchedOffNeverPrompts) {
    ui::testing::TestEnvironment env;
    HostApp app(env);

    const auto navigation = app.launch(env, NuvFlowType::statements);

    EXPECT_EQ(NuvCD::shared()->nuvEnableBioMetric(), false);
    EXPECT_EQ(env.authenticator().promptCount(), 0u);
    EXPECT_TRUE(navigation);
}

TEST(StartUp, AGateThatDoesNotPassShowsItsTextOverTheHostForTwoSecondsAndPresentsNothing) {
    // Each case names the reason the gate did not pass. In the unavailable case the context
    // refuses before prompting, so no prompt is raised and the queued success is never used.
    const struct {
        const char* name;
        std::optional<auth::ErrorCode> unavailable;
        Outcome outcome;
        const char* text;
        std::size_t prompts;
    } cases[] = {
        {"cancelled", std::nullopt, Outcome::failed(auth::ErrorCode::userCancel), "You pressed cancel.", 1},
        {"failed", std::nullopt, Outcome::failed(auth::ErrorCode::authenticationFailed),
         "There was a problem verifying your identity.", 1},
        {"locked out", std::nullopt, Outcome::failed(auth::ErrorCode::biometryLockout),
         "Face ID/Touch ID is locked.", 1},
        {"unavailable", auth::ErrorCode::passcodeNotSet, Outcome::succeeded(), "Touch ID not available", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        HostApp app(env);
        HostApp::configure(NuvFlowType::card, std::nullopt);
        env.authenticator().setUnavailable(c.unavailable);
        env.authenticator().queue(c.outcome);

        NuvCD::shared()->present(app.host);
        // Half a second is enough for the alert to appear but is still inside its two-second
        // lifetime.
        env.advance(0.5);

        EXPECT_EQ(env.authenticator().promptCount(), c.prompts);
        const auto alert = ui::testing::currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->presentingViewController(), app.host);
        EXPECT_EQ(alert->title(), c.text);
        EXPECT_FALSE(alert->message());
        // The alert is a bare title with no message and no buttons, so the host cannot act on it.
        EXPECT_TRUE(alert->actions().empty());

        env.advance(2.0);
        EXPECT_FALSE(ui::testing::currentAlert()) << "gone 2 seconds after it was shown";
        EXPECT_FALSE(app.host->presentedViewController());
        EXPECT_FALSE(HostApp::entry()->presentedViewController());
        EXPECT_TRUE(app.closings.empty());
        EXPECT_EQ(countLines("Bio Auth Success...."), 0);
        // The extra settle lets the alert's removal finish before the environment ends.
        env.advance(settle);
    }
}

TEST(StartUp, AfterAFailedGateALaterPresentStartsAgain) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    HostApp::configure(NuvFlowType::card, std::nullopt);
    // A cancelled first gate must leave nothing behind that blocks the next run.
    env.authenticator().queue(Outcome::failed(auth::ErrorCode::userCancel));
    NuvCD::shared()->present(app.host);
    env.advance(3.0);
    ASSERT_FALSE(app.host->presentedViewController());

    env.authenticator().queue(Outcome::succeeded());
    const auto navigation = app.presentAndSettle(env);

    // The second present prompts again instead of reusing the first answer, giving two prompts in
    // all.
    EXPECT_EQ(env.authenticator().promptCount(), 2u);
    EXPECT_TRUE(navigation);
}

TEST(StartUp, OnlyArabicLaysViewsOutRightToLeft) {
    // Each case gives the language setting, the value present then stores under AppleLang, and the
    // resulting direction. Only the exact lowercase "ar" turns right to left; "AR" and "ar-SA" do
    // not.
    const struct {
        std::optional<std::string> language;
        std::string stored;
        ui::SemanticContentAttribute direction;
    } cases[] = {
        {"ar", "ar", ui::SemanticContentAttribute::forceRightToLeft},
        {"AR", "AR", ui::SemanticContentAttribute::forceLeftToRight},
        {"ar-SA", "ar-SA", ui::SemanticContentAttribute::forceLeftToRight},
        {"fr", "fr", ui::SemanticContentAttribute::forceLeftToRight},
        {std::nullopt, "en", ui::SemanticContentAttribute::forceLeftToRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ui::testing::TestEnvironment env;
        // The host bundle gets empty en and ar language folders, so texts can be looked up in
        // either.
        HostApp app(env, {{"en", ""}, {"ar", ""}});
        // AppleLang is preset to "ar" so the unset case shows present overwriting it with "en".
        foundation::UserDefaults::standard().set("ar", "AppleLang");
        NuvCD::shared()->language() = c.language;
        HostApp::configure(std::nullopt);

        NuvCD::shared()->present(app.host);

        // These checks run without advancing, so present writes the language and sets the
        // direction synchronously.
        EXPECT_EQ(foundation::UserDefaults::standard().string("AppleLang"), c.stored);
        // A newly made view takes the direction present chose for all views.
        EXPECT_EQ(foundation::make<ui::View>()->semanticContentAttribute(), c.direction);
    }
}

TEST(StartUp, PresentingAgainAfterTheCloseImageDismissesTheLeftOverFirstAndStillLaunches) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto first = app.launch(env, NuvFlowType::card);
    ASSERT_TRUE(first);
    const auto card = app.presentedScreen<NuvCDViewController>();
    ASSERT_TRUE(card);

    ui::testing::EventGenerator events;
    // Tapping the close image reports "USER_CLOSED" to the host and dismisses, but keeps the
    // presented controller remembered.
    ASSERT_TRUE(events.tap(card->backImageView()));
    env.advance(settle);
    EXPECT_EQ(app.closings, std::vector<std::string>{"USER_CLOSED"});
    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_EQ(HostApp::entry()->presentedViewController(), first)
        << "a close keeps the controller remembered";

    // The next present first dismisses the leftover navigation, then shows a new one; no second
    // close is reported.
    const auto second = app.presentAndSettle(env);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(HostApp::entry()->presentedViewController(), second);
    EXPECT_EQ(app.closings.size(), 1u);
}

TEST(StartUp, PresentingAgainWhileTheFrameworkIsShownReplacesIt) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto first = app.launch(env, NuvFlowType::card);
    ASSERT_TRUE(first);

    // Presenting a different flow while the framework is showing replaces it without reporting a
    // close.
    const auto second = app.launch(env, NuvFlowType::statements);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(std::dynamic_pointer_cast<NuvCDTransactionListViewController>(second->topViewController()));
    EXPECT_TRUE(app.closings.empty());
}

TEST(StartUp, DismissDuringThePendingGateCancelsTheLaunch) {
    // The owner's late answer, or a dismissal before the launch even started, presents nothing.
    const struct {
        const char* name;
        // When set, dismiss runs in the same turn as present, before the queue lets the run raise
        // its prompt.
        bool dismissBeforeTheRunStarts;
    } cases[] = {{"while the prompt is up", false}, {"in the same turn as present", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        HostApp app(env);
        HostApp::configure(NuvFlowType::card, std::nullopt);
        NuvCD::shared()->present(app.host);
        if (!c.dismissBeforeTheRunStarts) {
            env.runUntilIdle();
            ASSERT_EQ(env.authenticator().pendingCount(), 1u);
        }

        NuvCD::shared()->dismiss();
        env.advance(settle);
        EXPECT_EQ(env.authenticator().pendingCount(), 0u) << "the prompt went away with the launch";
        // answerPending fails because the dismissal withdrew the only pending prompt.
        EXPECT_FALSE(env.authenticator().answerPending(Outcome::succeeded()));
        env.advance(settle);

        EXPECT_FALSE(app.host->presentedViewController());
        EXPECT_FALSE(HostApp::entry()->presentedViewController());
        EXPECT_FALSE(ui::testing::currentAlert()) << "a cancelled gate shows no failure";
        EXPECT_EQ(countLines("Bio Auth Success...."), 0);
        EXPECT_TRUE(app.closings.empty()) << "a dismissal reports nothing";
        // Both cases end with one prompt raised and none answered.
        EXPECT_EQ(env.authenticator().promptCount(), 1u);
    }
}

TEST(StartUp, AnApprovalAfterTheDismissalButBeforeItsTurnPresentsNothing) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    HostApp::configure(NuvFlowType::card, std::nullopt);
    NuvCD::shared()->present(app.host);
    env.runUntilIdle();

    NuvCD::shared()->dismiss();
    // The approval arrives after dismiss is called but before its queued work runs; the run must
    // still present nothing.
    ASSERT_TRUE(env.authenticator().answerPending(Outcome::succeeded()))
        << "answered before the dismissal runs";
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_EQ(countLines("Bio Auth Success...."), 0);
    EXPECT_TRUE(app.closings.empty());
}

TEST(StartUp, ANewPresentSupersedesOneWaitingForTheGate) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    HostApp::configure(NuvFlowType::card, std::nullopt);
    NuvCD::shared()->present(app.host);
    env.runUntilIdle();
    ASSERT_EQ(env.authenticator().pendingCount(), 1u);

    // Switching to statements and presenting again replaces the waiting run; its prompt is
    // withdrawn without a failure alert.
    HostApp::configure(NuvFlowType::statements, std::nullopt);
    NuvCD::shared()->present(app.host);
    env.runUntilIdle();
    EXPECT_EQ(env.authenticator().promptCount(), 2u);
    EXPECT_EQ(env.authenticator().pendingCount(), 1u) << "only the newer prompt waits";
    EXPECT_FALSE(ui::testing::currentAlert());

    ASSERT_TRUE(env.authenticator().answerPending(Outcome::succeeded()));
    env.advance(settle);
    // The answer goes to the newer run, so the statements list is shown, not the card screen.
    EXPECT_TRUE(app.presentedScreen<NuvCDTransactionListViewController>());
    EXPECT_EQ(countLines("Bio Auth Success...."), 1);
    EXPECT_EQ(env.authenticator().pendingCount(), 0u);
}

TEST(StartUp, DismissRemovesTheFrameworkForgetsBothControllersAndReportsNothing) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    ASSERT_TRUE(app.launch(env, NuvFlowType::card));

    NuvCD::shared()->dismiss();
    // dismiss only queues its work, so the navigation is still presented right after the call.
    EXPECT_TRUE(app.presentedNavigation()) << "nothing goes before the main queue turns";
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_FALSE(HostApp::entry()->presentedViewController());
    // Unlike the close image, dismiss forgets the parent as well as the presented controller.
    EXPECT_FALSE(HostApp::entry()->parentController());
    EXPECT_TRUE(app.closings.empty());
}

TEST(StartUp, DismissWithNothingPresentedChangesNothing) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    app.launch(env, std::nullopt);

    NuvCD::shared()->dismiss();
    env.advance(settle);

    // With nothing presented, dismiss leaves the remembered parent as it was.
    EXPECT_EQ(HostApp::entry()->parentController(), app.host);
    EXPECT_FALSE(HostApp::entry()->presentedViewController());
    EXPECT_TRUE(app.closings.empty());
}

TEST(StartUp, ARunStartedWhileADismissalAnimatesKeepsItsControllers) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    app.launch(env, NuvFlowType::card);

    // A new run starts while the first dismissal is still animating. Its controller must not be
    // cleared when that dismissal completes, so a later dismiss can still remove it.
    NuvCD::shared()->dismiss();
    const auto shown = app.presentAndSettle(env);
    ASSERT_TRUE(shown);
    EXPECT_EQ(HostApp::entry()->presentedViewController(), shown);
    NuvCD::shared()->dismiss();
    env.advance(settle);
    EXPECT_FALSE(app.host->presentedViewController()) << "the host can still end the framework it sees";
}

TEST(StartUp, AHostThatCannotPresentLeavesTheControllerForTheNextRun) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    HostApp::configure(NuvFlowType::card);
    const auto detached = foundation::make<ui::ViewController>();

    // A controller outside any window cannot present. The navigation is still remembered, and the
    // next present from the real host succeeds.
    NuvCD::shared()->present(detached);
    env.advance(settle);
    EXPECT_TRUE(HostApp::entry()->presentedViewController());
    EXPECT_FALSE(detached->presentedViewController());

    EXPECT_TRUE(app.presentAndSettle(env));
}

TEST(StartUp, AMissingStoryboardOrScenePresentsNothingAndSaysWhy) {
    const struct {
        const char* name;
        bool wholeStoryboard;
        const char* line;
    } cases[] = {
        {"storyboard", true, "Storyboard NuvCD not found in com.quelvarin.sdk"},
        {"scene", false, "Scene NuvCDViewController not found in NuvCD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        HostApp app(env);
        if (c.wholeStoryboard) {
            // Hiding the whole storyboard and hiding one scene give different console lines, each
            // naming what is missing and where it was looked for.
            ui::StoryboardRegistry::hideStoryboard("com.quelvarin.sdk", "NuvCD");
        } else {
            ui::StoryboardRegistry::hideScene("com.quelvarin.sdk", "NuvCD", "NuvCDViewController");
        }

        app.launch(env, NuvFlowType::card);

        EXPECT_FALSE(app.host->presentedViewController());
        EXPECT_EQ(countLines(c.line), 1);
    }
}

TEST(StartUp, WithoutItsBundlesTheFrameworkPresentsNothingAndSaysOnceWhereItLooked) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto nowhere = env.dataFolder() / "nowhere";
    // Points bundle lookup at a folder that does not exist. Both presents fail, yet the bundle
    // message is logged only once.
    foundation::Bundle::setSearchPath(std::vector<std::filesystem::path>{nowhere});

    app.launch(env, NuvFlowType::card);
    app.presentAndSettle(env);

    EXPECT_FALSE(app.host->presentedViewController());
    std::vector<std::string> told;
    std::ranges::copy_if(foundation::Console::shared().lines(), std::back_inserter(told),
                         [](const std::string& line) { return line.find("not found") != std::string::npos; });
    ASSERT_EQ(told.size(), 1u) << env.consoleText();
    EXPECT_TRUE(told[0].starts_with("Bundle com.")) << told[0];
    EXPECT_TRUE(told[0].ends_with(" not found; looked in " + nowhere.string() +
                                  ". Name the folder that holds the framework's installed bundles "
                                  "(share/quelvarin below the prefix it was installed to) in "
                                  "QUELVARIN_BUNDLE_PATH."))
        << told[0];
}

TEST(StartUp, AHostWithoutALanguageFolderHearsOfItOnlyWhenATextIsLookedUp) {
    ui::testing::TestEnvironment env;
    // An empty language map gives a host bundle with no language folders.
    HostApp app(env, {}); // reads the shared entry object, and so makes it
    const std::string missing = "No language folder en.lproj in the host application; showing English texts";
    EXPECT_EQ(countLines(missing), 0) << "reading the shared entry object looks up no screen text";

    ASSERT_TRUE(app.launch(env, NuvFlowType::card));
    // The warning appears only when launching looks up a text, and then once.
    EXPECT_EQ(countLines(missing), 1);
}

TEST(StartUp, DismissFromAnotherThreadClosesTheFrameworkOnTheMainQueue) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    ASSERT_TRUE(app.launch(env, NuvFlowType::card));

    // dismiss is accepted from another thread and queued to the main queue.
    std::thread([] { NuvCD::shared()->dismiss(); }).join();
    EXPECT_TRUE(app.host->presentedViewController()) << "nothing changes before the main queue turns";
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_FALSE(HostApp::entry()->presentedViewController());
    EXPECT_FALSE(HostApp::entry()->parentController());
}

TEST(StartUp, AnotherInstanceReadsTheSharedSettingsButKeepsItsOwnControllers) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    HostApp::configure(NuvFlowType::statements);
    // An instance from create reads the shared flow setting but records the navigation on itself;
    // the shared object's presented controller stays empty.
    const auto other = NuvCD::create();

    other->present(app.host);
    env.advance(settle);

    ASSERT_TRUE(app.presentedNavigation());
    EXPECT_TRUE(app.presentedScreen<NuvCDTransactionListViewController>());
    EXPECT_EQ(other->presentedViewController(), app.presentedNavigation());
    EXPECT_FALSE(HostApp::entry()->presentedViewController());
}

TEST(StartUp, PresentFromAnotherThreadDoesNothingButSaySoOnce) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    HostApp::configure(NuvFlowType::card, std::nullopt);
    NuvCD::shared()->language() = "ar";

    // From another thread, present does nothing but log. The unset gate stays unset and AppleLang
    // is not written, unlike a main-thread call.
    std::thread([&] { NuvCD::shared()->present(app.host); }).join();
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_FALSE(HostApp::entry()->parentController());
    EXPECT_FALSE(NuvCD::shared()->nuvEnableBioMetric()) << "the settings are left as the host set them";
    EXPECT_FALSE(foundation::UserDefaults::standard().string("AppleLang"));
    EXPECT_EQ(countLines("Initial Master data>>"), 0);
    EXPECT_EQ(countLines("NuvCD present(from:) called off the main thread: nothing presented"), 1);

    // Switching the gate off lets the main-thread present show the card screen without a prompt.
    NuvCD::shared()->nuvEnableBioMetric() = false;
    NuvCD::shared()->present(app.host);
    env.advance(settle);
    EXPECT_TRUE(app.presentedScreen<NuvCDViewController>()) << "from the main thread the same call starts it";
}

} // namespace
