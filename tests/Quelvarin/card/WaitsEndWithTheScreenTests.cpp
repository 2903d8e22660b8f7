#include "Quelvarin/card/CardFlowFixture.h"
#include "Quelvarin/environment/IssuerBundle.h"

#include "Quelvarin/controls/ManageCardFixture.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "testing/Presentation.h"
#include "ui/app/Application.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/PresentationTypes.h"
#include "ui/view/ImageView.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// A tap on the card screen that waits for a reply on its way (the limits or manage-card tile for
// what its screen shows, the eye for a card to reveal) waits only while the card screen shows:
// leaving it, for a screen pushed over it or because the host closed the framework, withdraws the
// wait. When the reply lands nothing opens over the screen the cardholder went to, no code is asked
// for and the device owner is not prompted; back on the card screen a tap works as before. A reveal
// already past its wait ends the same way: whatever step it is at when the card screen is covered
// (its code on its way, the code pop-up, the device owner's prompt) shows nothing further. A reply
// to its request for a code that fails once the card screen is covered shows no alert there and
// closes nothing, but for the ends of the whole framework, which go as from any screen: a session over
// closes it at once; a refusal says so for two seconds on the screen on top, then closes it. The host
// is told once, whatever else lands meanwhile, and nothing when it closed the framework itself.

namespace {

using cardtest::CardFlowTest;
using quelvarin::NuvCDViewController;

/// What the cardholder taps while the reply is on its way.
enum class Tap { limits, manageCard, eye };
/// How the card screen is left before the reply lands.
enum class Leave { viewAll, recentTransaction, hostCloses };

struct LeftWait {
    const char* name;
    /// The card service's scenario.
    const char* scenario;
    /// The operation whose reply the tap waits for.
    const char* awaited;
    Tap tap;
    Leave leave;
    /// Whether the issuer's reveal asks the device owner first, not for a code.
    bool ownerFirst = false;
};

/// The recent transactions come first, so the card screen shows while the reply waited for is late.
constexpr const char* lateCard = "fetchTransactions=delay:1500,cardDetails=delay:4000";
constexpr const char* latePreferences = "fetchTransactions=delay:1500,fetchPreferences=delay:4000";

void PrintTo(const LeftWait& wait, std::ostream* out) {
    *out << wait.name;
}

class WaitsEndWithTheScreen : public CardFlowTest, public ::testing::WithParamInterface<LeftWait> {
protected:
    std::shared_ptr<ui::View> control(const NuvCDViewController& card) const {
        switch (GetParam().tap) {
        case Tap::limits:
            return card.nuv_transaction_limit_view();
        case Tap::manageCard:
            return card.nuv_control_card_view();
        case Tap::eye:
            return card.nuv_SecurityViewButton();
        }
        return nullptr;
    }

    /// Leaves the card screen as the case says; false when it could not.
    bool leave(const NuvCDViewController& card) {
        switch (GetParam().leave) {
        case Leave::viewAll:
            return events.tap(card.viewAllButton());
        case Leave::recentTransaction:
            return events.selectRow(card.transactionsTableView(), {0, 0});
        case Leave::hostCloses:
            quelvarin::NuvCD::shared()->dismiss();
            return true;
        }
        return false;
    }

    /// Whether what the cardholder went to is still what shows, alone over the card screen.
    bool whereTheCardholderWent() const {
        const auto navigation = app.presentedNavigation();
        switch (GetParam().leave) {
        case Leave::viewAll:
            return app.presentedScreen<quelvarin::NuvCDTransactionListViewController>() &&
                   navigation->viewControllers().size() == 2;
        case Leave::recentTransaction:
            return app.presentedScreen<quelvarin::NuvTransactionDetailsViewController>() &&
                   navigation->viewControllers().size() == 2;
        case Leave::hostCloses:
            return !app.host->presentedViewController();
        }
        return false;
    }

    /// Goes back to the card screen (the host presenting the framework again once it closed it); the
    /// card screen, or null.
    std::shared_ptr<NuvCDViewController> comeBack() {
        switch (GetParam().leave) {
        case Leave::viewAll: {
            const auto list = app.presentedScreen<quelvarin::NuvCDTransactionListViewController>();
            if (!list || !events.tap(list->backimage())) {
                return nullptr;
            }
            break;
        }
        case Leave::recentTransaction: {
            const auto details = app.presentedScreen<quelvarin::NuvTransactionDetailsViewController>();
            if (!details || !events.tap(details->backButton())) {
                return nullptr;
            }
            break;
        }
        case Leave::hostCloses:
            app.launch(env, quelvarin::NuvFlowType::card);
            break;
        }
        settle();
        return app.presentedScreen<NuvCDViewController>();
    }

    /// Whether the tap did what it does when nothing is on its way.
    bool tapWorks(const NuvCDViewController& card) {
        switch (GetParam().tap) {
        case Tap::limits:
            return app.presentedScreen<quelvarin::TransactionLimitViewController>() != nullptr;
        case Tap::manageCard:
            return app.presentedScreen<quelvarin::ManageCardViewController>() != nullptr;
        case Tap::eye:
            if (GetParam().ownerFirst) {
                return env.authenticator().promptCount() == 1;
            }
            return popup(card) && service->requestLog().entries("generateOTP").size() == 1;
        }
        return false;
    }
};

TEST_P(WaitsEndWithTheScreen, TheReplyOpensNothingAndTheNextTapStartsAfresh) {
    if (GetParam().ownerFirst) {
        ASSERT_NO_FATAL_FAILURE(
            issuerbundle::installIssuerBundle(env.dataFolder() / "issuer", [](nlohmann::json& configuration) {
                configuration["cardManagementConfig"]["card"]["details"]["cvv"]["authentication"] =
                    nlohmann::json::array({{{"authType", "Biometric"}}});
            }));
    }
    startService(GetParam().scenario);
    const auto card = presentCardWhileWaitingFor(GetParam().awaited);
    ASSERT_TRUE(card);
    env.layout();
    ASSERT_FALSE(card->viewAllButton()->isHidden()) << "the recent transactions came first";

    ASSERT_TRUE(events.tap(control(*card)));
    env.runUntilIdle();
    ASSERT_EQ(app.presentedScreen<NuvCDViewController>(), card) << "the tap waits";
    ASSERT_TRUE(leave(*card));
    env.advance(entrytest::HostApp::settle);
    ASSERT_TRUE(whereTheCardholderWent());

    ASSERT_TRUE(settle()) << "the reply waited for landed";
    EXPECT_EQ(service->requestLog().entries(GetParam().awaited).back().status, 200);
    EXPECT_TRUE(whereTheCardholderWent()) << "nothing opened over it";
    EXPECT_TRUE(service->requestLog().entries("generateOTP").empty()) << "no code asked for";
    EXPECT_EQ(env.authenticator().promptCount(), 0u) << "the device owner not prompted";
    EXPECT_FALSE(popup(*card));
    EXPECT_FALSE(card->isRevealed());
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.closings.empty());

    service->clearFaults();
    const auto back = comeBack();
    ASSERT_TRUE(back) << "the card screen shows again";
    ASSERT_TRUE(events.tap(control(*back)));
    settle();
    EXPECT_TRUE(tapWorks(*back));
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachWayOut, WaitsEndWithTheScreen,
    ::testing::Values(
        LeftWait{"LimitsThenViewAll", latePreferences, "fetchPreferences", Tap::limits, Leave::viewAll},
        LeftWait{"ManageCardThenARecentTransaction", lateCard, "cardDetails", Tap::manageCard,
                 Leave::recentTransaction},
        LeftWait{"TheEyeThenViewAll", lateCard, "cardDetails", Tap::eye, Leave::viewAll},
        LeftWait{"TheEyeThenTheHostCloses", lateCard, "cardDetails", Tap::eye, Leave::hostCloses},
        LeftWait{"TheEyeAskingTheOwnerThenViewAll", lateCard, "cardDetails", Tap::eye, Leave::viewAll, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// The step a reveal is at when the card screen is covered.
enum class Step { codePopup, codeOnItsWay, ownersPrompt };
/// What covers the card screen.
enum class Cover {
    /// Manage Card, tapped beside the eye while the card loaded, opening once the preferences came.
    manageCard,
    /// The host closing the framework.
    hostCloses,
};

struct CoveredReveal {
    const char* name;
    /// The card service's scenario.
    const char* scenario;
    Step step;
    Cover cover;
};

/// The card late, so both taps wait for it; the preferences later, so the reveal's step (the pop-up,
/// the device owner's prompt) shows before Manage Card opens.
constexpr const char* stepBeforeManageCard =
    "fetchTransactions=delay:1500,cardDetails=delay:4000,fetchPreferences=delay:3000";
/// The card late, so both taps wait for it; the code late, so Manage Card opens while it is on its way.
constexpr const char* codeAfterManageCard =
    "fetchTransactions=delay:1500,cardDetails=delay:4000,generateOTP=delay:5000";

void PrintTo(const CoveredReveal& reveal, std::ostream* out) {
    *out << reveal.name;
}

/// A reveal under way on the card screen when something covers it.
class CoveredRevealTest : public CardFlowTest {
protected:
    /// Lets replies land and virtual time pass until `done` holds; false when it never does.
    bool runUntilShown(const std::function<bool()>& done) {
        for (int round = 0; round < 100; ++round) {
            if (env.runUntil(done, 0.1)) {
                return true;
            }
            env.advance(0.1);
        }
        return done();
    }

    /// Whether Manage Card shows over the card screen, with nothing over it.
    bool manageCardOnTop() const {
        return app.presentedScreen<quelvarin::ManageCardViewController>() &&
               app.presentedNavigation()->viewControllers().size() == 2 &&
               !app.presentedNavigation()->presentedViewController();
    }

    /// Taps the eye, then the manage-card tile, while the card loads: each waits for it, the reveal
    /// first. The card screen, still on top, or null.
    std::shared_ptr<NuvCDViewController> tapTheEyeThenManageCardWhileTheCardLoads() {
        const auto card = presentCardWhileWaitingFor("cardDetails");
        if (!card) {
            return nullptr;
        }
        env.layout();
        if (!events.tap(card->nuv_SecurityViewButton())) {
            return nullptr;
        }
        env.runUntilIdle();
        if (!events.tap(card->nuv_control_card_view())) {
            return nullptr;
        }
        env.runUntilIdle();
        return app.presentedScreen<NuvCDViewController>() == card ? card : nullptr;
    }

    /// Runs, without letting virtual time pass, until the service has answered `count` requests of
    /// `operation` and the replies are handled, `stillOnItsWay` requests left unanswered.
    bool awaitReplies(const std::string& operation, std::size_t count, int stillOnItsWay = 0) {
        const bool answered = env.runUntil(
            [&] {
                const auto asked = service->requestLog().entries(operation);
                return asked.size() >= count && asked[count - 1].status != 0 &&
                       transport->pending() <= stillOnItsWay;
            },
            12);
        env.runUntilIdle();
        return answered;
    }

    /// The refusal's message over Manage Card, the screen on top, for two seconds: the alert, once it
    /// has come in, else null.
    std::shared_ptr<ui::AlertController> refusalMessageOnTop() {
        env.runUntilIdle();
        env.advance(ui::defaultTransitionDuration);
        const auto alert = ui::testing::currentAlert();
        const auto navigation = app.presentedNavigation();
        EXPECT_TRUE(alert) << "the cardholder is told";
        if (!alert || !navigation) {
            return nullptr;
        }
        EXPECT_EQ(alert->title(), refusalMessage);
        EXPECT_FALSE(alert->message());
        EXPECT_TRUE(alert->actions().empty());
        EXPECT_TRUE(
            std::dynamic_pointer_cast<quelvarin::ManageCardViewController>(navigation->topViewController()));
        EXPECT_EQ(navigation->presentedViewController(), alert) << "over the screen on top";
        return alert;
    }

    /// The message stays two seconds, the host told nothing until it goes; then the framework closes
    /// and the host is told once.
    void expectTheMessageForTwoSecondsThenTheEnd(const std::shared_ptr<ui::AlertController>& alert) {
        env.advance(1.9);
        EXPECT_EQ(ui::testing::currentAlert(), alert) << "for two seconds";
        EXPECT_TRUE(app.closings.empty()) << "not before the message has gone";
        EXPECT_TRUE(app.presentedNavigation());
        env.advance(0.2 + 2 * ui::defaultTransitionDuration);
        EXPECT_FALSE(ui::testing::currentAlert());
        EXPECT_FALSE(app.presentedNavigation()) << "the framework closed";
        EXPECT_EQ(app.closings, std::vector<std::string>{"SOMETHING_WENTWORNG"}) << "told once";
    }

    static constexpr const char* refusalMessage = "Something went wrong. please try again";

    /// Whether the card face shows its card masked.
    static bool masked(const NuvCDViewController& card) {
        return !card.isRevealed() && !card.nuv_SecurityViewButton()->isSelected() &&
               cardtest::textOf(card.nuv_NumberOnCard()).find("XXXX") != std::string::npos;
    }
};

class RevealEndsWithTheScreen : public CoveredRevealTest,
                                public ::testing::WithParamInterface<CoveredReveal> {
protected:
    bool ownerFirst() const { return GetParam().step == Step::ownersPrompt; }

    /// Whether the reveal has reached the case's step on the card screen.
    bool atTheStep(const NuvCDViewController& card) {
        switch (GetParam().step) {
        case Step::codePopup:
            return popup(card) != nullptr;
        case Step::codeOnItsWay: {
            const auto asked = service->requestLog().entries("generateOTP");
            return asked.size() == 1 && asked.back().status == 0;
        }
        case Step::ownersPrompt:
            return env.authenticator().pendingCount() == 1;
        }
        return false;
    }

    /// Whether the screen the card screen was covered by shows, with nothing over it.
    bool coveredAsTheCaseSays() const {
        switch (GetParam().cover) {
        case Cover::manageCard:
            return manageCardOnTop();
        case Cover::hostCloses:
            return !app.host->presentedViewController();
        }
        return false;
    }

    /// Goes back to the card screen; the card screen, or null.
    std::shared_ptr<NuvCDViewController> comeBack() {
        switch (GetParam().cover) {
        case Cover::manageCard: {
            const auto manage = app.presentedScreen<quelvarin::ManageCardViewController>();
            if (!manage || !events.tap(manage->backimage())) {
                return nullptr;
            }
            break;
        }
        case Cover::hostCloses:
            app.launch(env, quelvarin::NuvFlowType::card);
            break;
        }
        settle();
        return app.presentedScreen<NuvCDViewController>();
    }
};

TEST_P(RevealEndsWithTheScreen, ItsStepShowsNothingAndTheEyeRevealsOnceBack) {
    if (ownerFirst()) {
        ASSERT_NO_FATAL_FAILURE(
            issuerbundle::installIssuerBundle(env.dataFolder() / "issuer", [](nlohmann::json& configuration) {
                configuration["cardManagementConfig"]["card"]["details"]["cvv"]["authentication"] =
                    nlohmann::json::array({{{"authType", "Biometric"}}});
            }));
    }
    startService(GetParam().scenario);
    std::shared_ptr<NuvCDViewController> card;
    if (GetParam().cover == Cover::manageCard) {
        // Both taps while the card loads: each waits for it, the reveal first.
        card = presentCardWhileWaitingFor("cardDetails");
        ASSERT_TRUE(card);
        env.layout();
        ASSERT_TRUE(events.tap(card->nuv_SecurityViewButton()));
        env.runUntilIdle();
        ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
        env.runUntilIdle();
        ASSERT_EQ(app.presentedScreen<NuvCDViewController>(), card) << "both taps wait";
    } else {
        card = presentCard();
        ASSERT_TRUE(card);
        ASSERT_TRUE(events.tap(card->nuv_SecurityViewButton()));
    }

    // The reveal gets past its wait and reaches its step while the card screen shows.
    if (GetParam().step != Step::codeOnItsWay) {
        ASSERT_TRUE(runUntilShown([&] { return atTheStep(*card); })) << "the reveal reached its step";
        ASSERT_EQ(app.presentedScreen<NuvCDViewController>(), card) << "on the card screen";
    }
    if (GetParam().cover == Cover::hostCloses) {
        quelvarin::NuvCD::shared()->dismiss();
        env.advance(entrytest::HostApp::settle);
    } else {
        ASSERT_TRUE(runUntilShown([&] { return coveredAsTheCaseSays(); })) << "Manage Card opened";
    }
    if (GetParam().step == Step::codeOnItsWay) {
        // Sent before the preferences that opened Manage Card, it may reach the service after them.
        ASSERT_TRUE(env.runUntil([&] { return atTheStep(*card); }, 5))
            << "the reveal's code was on its way when the screen was covered";
    }

    ASSERT_TRUE(settle()) << "every reply landed";
    EXPECT_TRUE(coveredAsTheCaseSays()) << "nothing opened over it";
    EXPECT_FALSE(popup(*card)) << "no code pop-up on the covered card screen";
    EXPECT_EQ(env.authenticator().pendingCount(), 0u) << "no device owner's prompt";
    EXPECT_FALSE(ui::Application::shared().isShowingSystemPrompt());
    EXPECT_FALSE(ui::testing::currentAlert());
    // An owner answering a prompt left over would reveal on the covered screen.
    env.authenticator().answerPending(cardtest::Outcome::succeeded());
    settle();
    EXPECT_TRUE(masked(*card)) << "nothing revealed on the covered card screen";
    EXPECT_TRUE(coveredAsTheCaseSays());
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.closings.empty());

    service->clearFaults();
    const auto codesAsked = service->requestLog().entries("generateOTP").size();
    const auto prompts = env.authenticator().promptCount();
    const auto back = comeBack();
    ASSERT_TRUE(back) << "the card screen shows again";
    EXPECT_TRUE(masked(*back));
    EXPECT_FALSE(popup(*back));

    // The eye goes through the reveal's steps again, from the first.
    ASSERT_TRUE(events.tap(back->nuv_SecurityViewButton()));
    settle();
    if (ownerFirst()) {
        EXPECT_EQ(env.authenticator().promptCount(), prompts + 1) << "the device owner is asked";
        EXPECT_TRUE(env.authenticator().answerPending(cardtest::Outcome::succeeded()));
    } else {
        EXPECT_EQ(service->requestLog().entries("generateOTP").size(), codesAsked + 1) << "a code is asked";
        ASSERT_TRUE(popup(*back)) << "the pop-up shows";
        env.authenticator().queue(cardtest::Outcome::succeeded());
        ASSERT_TRUE(enterOTP(*back, "135790"));
    }
    settle();
    EXPECT_FALSE(popup(*back));
    EXPECT_TRUE(back->isRevealed());
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    AtEachStep, RevealEndsWithTheScreen,
    ::testing::Values(
        CoveredReveal{"ThePopupThenManageCard", stepBeforeManageCard, Step::codePopup, Cover::manageCard},
        CoveredReveal{"TheCodeOnItsWayThenManageCard", codeAfterManageCard, Step::codeOnItsWay,
                      Cover::manageCard},
        CoveredReveal{"TheOwnersPromptThenManageCard", stepBeforeManageCard, Step::ownersPrompt,
                      Cover::manageCard},
        CoveredReveal{"ThePopupThenTheHostCloses", "", Step::codePopup, Cover::hostCloses},
        CoveredReveal{"TheOwnersPromptThenTheHostCloses", "", Step::ownersPrompt, Cover::hostCloses}),
    [](const auto& info) { return std::string(info.param.name); });

/// Which of a reveal's requests for a code is on its way when Manage Card covers the card screen.
enum class CodeRequest {
    /// The reveal's own, asked as its code step begins.
    step,
    /// A resend tapped in the reveal's pop-up.
    resend,
};

/// How the late reply to that request fails.
struct LateCodeFailure {
    const char* name;
    cardservice::Fault fault;
    /// What the host is told when the reply ends the whole framework (a session over, a refusal).
    const char* endReported = nullptr;
    /// Whether the end says so first, for two seconds on the screen on top (a refusal).
    bool toldFirst = false;
};

void PrintTo(const LateCodeFailure& failure, std::ostream* out) {
    *out << failure.name;
}

/// How long the failing reply to a code request waits, from its request, before it is sent: long
/// enough for Manage Card to open first.
constexpr std::chrono::milliseconds lateCodeReply{5000};
/// With `stepBeforeManageCard` the pop-up shows and a resend goes out before Manage Card opens; the
/// resend's reply later still.
constexpr std::chrono::milliseconds lateResendReply{8000};

class LateCodeReply : public CoveredRevealTest,
                      public ::testing::WithParamInterface<std::tuple<CodeRequest, LateCodeFailure>> {
protected:
    CodeRequest request() const { return std::get<0>(GetParam()); }
    const LateCodeFailure& failure() const { return std::get<1>(GetParam()); }
};

// The reply lands once Manage Card covers the card screen: no alert over Manage Card, and the
// framework stays, unless the reply ends it as a whole, as it would from any screen.
TEST_P(LateCodeReply, ShowsNothingOverTheNextScreenAndOnlyTheFrameworksEndsClose) {
    startService(request() == CodeRequest::step ? lateCard : stepBeforeManageCard);
    auto fault = failure().fault;
    if (request() == CodeRequest::step) {
        service->setFault("generateOTP", fault.after(lateCodeReply));
    } else {
        // The reveal's own code comes; the resend's reply is the late one.
        service->setFault("generateOTP", fault.after(lateResendReply).from(2));
    }
    const auto card = tapTheEyeThenManageCardWhileTheCardLoads();
    ASSERT_TRUE(card) << "both taps wait";

    std::size_t codesAsked = 1;
    if (request() == CodeRequest::resend) {
        ASSERT_TRUE(runUntilShown([&] { return popup(*card) != nullptr; })) << "the reveal's pop-up shows";
        ASSERT_EQ(app.presentedScreen<NuvCDViewController>(), card) << "before Manage Card opens";
        env.advance(quelvarin::OTPView::countdownSeconds + 1);
        const auto resend = popup(*card)->resendBtn.lock();
        ASSERT_TRUE(resend && resend->isUserInteractionEnabled()) << "the countdown ran out";
        ASSERT_TRUE(events.tap(resend));
        codesAsked = 2;
    }
    ASSERT_TRUE(runUntilShown([&] { return manageCardOnTop(); })) << "Manage Card opened";
    // Sent before the preferences that opened Manage Card, it may reach the service after them.
    ASSERT_TRUE(
        env.runUntil([&] { return service->requestLog().entries("generateOTP").size() == codesAsked; }, 5));
    const auto asked = service->requestLog().entries("generateOTP");
    ASSERT_EQ(asked.back().status, 0) << "the code request was on its way when Manage Card covered the card";

    if (failure().toldFirst) {
        ASSERT_TRUE(awaitReplies("generateOTP", codesAsked)) << "the code request's reply landed";
        const auto alert = refusalMessageOnTop();
        ASSERT_TRUE(alert);
        expectTheMessageForTwoSecondsThenTheEnd(alert);
    }
    ASSERT_TRUE(settle()) << "the code request's reply landed";
    // Long enough for a timed alert to end and what it ends to follow.
    env.advance(3);
    settle();
    EXPECT_FALSE(ui::testing::currentAlert()) << "no alert over the screen the cardholder went to";
    if (failure().endReported) {
        EXPECT_EQ(app.closings, std::vector<std::string>{failure().endReported}) << "told once";
        EXPECT_FALSE(app.presentedNavigation()) << "the reply ends the framework";
        return;
    }
    EXPECT_TRUE(manageCardOnTop()) << "Manage Card stays on top, the framework open";
    EXPECT_TRUE(app.closings.empty());
    EXPECT_FALSE(popup(*card));
    EXPECT_TRUE(masked(*card));

    const auto manage = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(manage && events.tap(manage->backimage()));
    settle();
    EXPECT_EQ(app.presentedScreen<NuvCDViewController>(), card) << "the card screen shows again";
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_FALSE(popup(*card));
    EXPECT_TRUE(masked(*card));
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheCover, LateCodeReply,
    ::testing::Combine(
        ::testing::Values(CodeRequest::step, CodeRequest::resend),
        ::testing::Values(
            LateCodeFailure{"ServerError", cardservice::Fault::error(500, "QD9999", "Try again later")},
            LateCodeFailure{"NotAnswered", cardservice::Fault::drop()},
            LateCodeFailure{"Refused", cardservice::Fault::error(403, "QD1001", "Not allowed"),
                            "SOMETHING_WENTWORNG", true},
            LateCodeFailure{"SessionOver", cardservice::Fault::error(401, "QD0401", "Session expired"),
                            "SESSION_EXPIRED"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == CodeRequest::step ? "TheRevealsCode" : "AResend") +
               std::get<1>(info.param).name;
    });

/// What comes while the refusal of the reveal's code says so over Manage Card.
enum class WhileTold {
    /// A session over, in reply to Manage Card's own request.
    sessionOver,
    /// Another refusal, in reply to Manage Card's own request.
    anotherRefusal,
    /// The host closing the framework; Manage Card's request fails later with a session over.
    hostCloses,
};

struct DuringTheMessage {
    const char* name;
    WhileTold what;
};

void PrintTo(const DuringTheMessage& during, std::ostream* out) {
    *out << during.name;
}

/// How long Manage Card's request waits for its reply: it lands after the reveal's late code.
constexpr std::chrono::milliseconds laterChannelReply{7000};

class RefusalToldOnTop : public CoveredRevealTest, public ::testing::WithParamInterface<DuringTheMessage> {};

// The framework ends once: what lands while the refusal says so neither shows nor reports anything
// more, and after the host's own close nothing is reported at all.
TEST_P(RefusalToldOnTop, NothingElseEndsTheFrameworkWhileTheMessageShows) {
    startService(lateCard);
    service->setFault("generateOTP",
                      cardservice::Fault::error(403, "QD1001", "Not allowed").after(lateCodeReply));
    const int channelStatus = GetParam().what == WhileTold::anotherRefusal ? 403 : 401;
    service->setFault("setPreferences",
                      cardservice::Fault::error(channelStatus, "QD0001", "Not now").after(laterChannelReply));
    const auto card = tapTheEyeThenManageCardWhileTheCardLoads();
    ASSERT_TRUE(card) << "both taps wait";
    ASSERT_TRUE(runUntilShown([&] { return manageCardOnTop(); })) << "Manage Card opened";

    // On Manage Card the cardholder flips a channel; its request is on its way with the reveal's code.
    const auto manage = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(manage);
    env.layout();
    const auto header = std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(
        manage->nuvManageCardTableView()->headerView(managecardtest::settingsSection));
    ASSERT_TRUE(header && events.tap(header->expandBtn));
    env.advance(0.5);
    const auto table = manage->nuvManageCardTableView();
    table->scrollToRow({managecardtest::settingsSection, 0}, ui::TableView::ScrollPosition::middle, false);
    env.layout();
    env.advance(0.35);
    const auto cell = std::dynamic_pointer_cast<quelvarin::ManageCardToggleTableCell>(
        table->cellForRow({managecardtest::settingsSection, 0}));
    ASSERT_TRUE(cell);
    env.authenticator().queue(cardtest::Outcome::succeeded());
    ASSERT_TRUE(events.toggle(cell->enableSwitch.lock()));
    ASSERT_TRUE(env.runUntil([&] { return service->requestLog().entries("setPreferences").size() == 1; }, 5))
        << "the channel's request went";

    ASSERT_TRUE(awaitReplies("generateOTP", 1, 1)) << "the reveal's code refused";
    ASSERT_EQ(service->requestLog().entries("setPreferences").back().status, 0)
        << "the channel's still on its way";
    const auto alert = refusalMessageOnTop();
    ASSERT_TRUE(alert);

    if (GetParam().what == WhileTold::hostCloses) {
        quelvarin::NuvCD::shared()->dismiss();
        env.advance(entrytest::HostApp::settle);
        EXPECT_FALSE(app.host->presentedViewController()) << "the host closed the framework";
        ASSERT_TRUE(settle()) << "the channel's reply landed";
        env.advance(3);
        settle();
        EXPECT_FALSE(ui::testing::currentAlert());
        EXPECT_FALSE(app.host->presentedViewController());
        EXPECT_TRUE(app.closings.empty()) << "the host hears nothing of a framework it closed";
        return;
    }
    ASSERT_TRUE(awaitReplies("setPreferences", 1)) << "the channel's reply landed within the two seconds";
    EXPECT_EQ(ui::testing::currentAlert(), alert) << "no other alert";
    EXPECT_TRUE(app.closings.empty());
    ASSERT_NO_FATAL_FAILURE(expectTheMessageForTwoSecondsThenTheEnd(alert));
    settle();
    env.advance(3);
    EXPECT_EQ(app.closings, std::vector<std::string>{"SOMETHING_WENTWORNG"}) << "told once";
    EXPECT_FALSE(ui::testing::currentAlert());
}

INSTANTIATE_TEST_SUITE_P(EachArrival, RefusalToldOnTop,
                         ::testing::Values(DuringTheMessage{"ASessionOver", WhileTold::sessionOver},
                                           DuringTheMessage{"AnotherRefusal", WhileTold::anotherRefusal},
                                           DuringTheMessage{"TheHostCloses", WhileTold::hostCloses}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
