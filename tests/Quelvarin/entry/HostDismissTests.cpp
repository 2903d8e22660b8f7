#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "Quelvarin/controls/ManageCardFixture.h"
#include "hud/ProgressOverlay.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"

#include <chrono>
#include <functional>
#include <string>

// The host's `dismiss()` ends the framework whatever the framework shows on top of its screens: an
// alert waiting for an answer, a timed alert, the security questions. A reply that lands after it
// reports nothing more to the host, whichever screen asked (one popped off the framework before
// included) and whatever end the reply brings; so does a reply to a run the host replaced by
// presenting the framework again.

namespace hostdismiss {

/// What is on top when the host dismisses.
enum class Above { channelErrorAlert, cardErrorAlert, timedFailureAlert, securityQuestions };

struct OnTop {
    const char* name;
    const char* scenario;
    Above above;
};

void PrintTo(const OnTop& onTop, std::ostream* out) {
    *out << onTop.name;
}

class HostDismissTest : public managecardtest::ManageCardTest, public ::testing::WithParamInterface<OnTop> {
protected:
    /// Brings up what the case names over the framework's screens; false when it did not come.
    bool bringUp() {
        const auto& onTop = GetParam();
        switch (onTop.above) {
        case Above::channelErrorAlert:
            if (!openManageCard(onTop.scenario) || !tapHeader(managecardtest::settingsSection)) {
                return false;
            }
            env.authenticator().queue(cardtest::Outcome::succeeded());
            return flip(managecardtest::settingsSection, 0) && ui::testing::currentAlert();
        case Above::cardErrorAlert:
        case Above::timedFailureAlert:
            startService(onTop.scenario);
            return presentCard() && ui::testing::currentAlert();
        case Above::securityQuestions: {
            startService(onTop.scenario);
            const auto card = presentCard();
            return card && std::dynamic_pointer_cast<quelvarin::NuvQuestionsViewController>(
                               card->presentedViewController());
        }
        }
        return false;
    }
};

TEST_P(HostDismissTest, TheFrameworkClosesAndNothingIsReported) {
    ASSERT_TRUE(bringUp());
    const auto console = env.consoleText().size();

    quelvarin::NuvCD::shared()->dismiss();
    env.advance(entrytest::HostApp::settle);

    EXPECT_FALSE(app.host->presentedViewController()) << "the framework is gone";
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_FALSE(entrytest::HostApp::entry()->presentedViewController());
    EXPECT_FALSE(entrytest::HostApp::entry()->parentController());
    EXPECT_EQ(env.consoleText().substr(console), "") << "dismiss says nothing";
    settle();
    env.advance(3);
    EXPECT_TRUE(app.closings.empty()) << "dismiss reports nothing to the host";
    EXPECT_FALSE(app.host->presentedViewController());
}

INSTANTIATE_TEST_SUITE_P(
    EachOnTop, HostDismissTest,
    ::testing::Values(OnTop{"ChannelErrorAlert", "setPreferences=500", Above::channelErrorAlert},
                      OnTop{"CardErrorAlert", "cardDetails=500", Above::cardErrorAlert},
                      OnTop{"TimedFailureAlert", "cardDetails=404", Above::timedFailureAlert},
                      OnTop{"SecurityQuestions", "device-unbound", Above::securityQuestions}),
    [](const auto& info) { return std::string(info.param.name); });

/// Which screen's request is on its way when the host dismisses.
enum class Asker {
    /// The card screen's chain asking for the card.
    cardScreen,
    /// The card screen's reveal asking for its code.
    reveal,
    /// Manage Card switching a channel.
    manageCard,
    /// Manage Card switching a channel, then popped off the framework by its back image.
    manageCardAfterBack,
};

struct LateReply {
    const char* name;
    /// The operation whose reply lands after the host's dismiss.
    const char* operation;
    Asker asker;
    /// Its reply: a session over (401) or a refusal (403), each of which ends the framework.
    int status;
    /// Whether the host presents the framework again, in place of dismissing it.
    bool presentsAgain = false;
};

void PrintTo(const LateReply& reply, std::ostream* out) {
    *out << reply.name;
}

/// How long the reply waits, from its request: long enough for the host's dismissal to end first.
constexpr std::chrono::milliseconds lateReply{3000};

class LateReplyAfterHostDismiss : public managecardtest::ManageCardTest,
                                  public ::testing::WithParamInterface<LateReply> {
protected:
    /// Whether the case's request is on its way, its reply not yet sent.
    bool onItsWay() const {
        const auto asked = service->requestLog().entries(GetParam().operation);
        return !asked.empty() && asked.front().status == 0;
    }

    /// Sends the case's request as the cardholder's screen does; false when it did not go.
    bool sendLateRequest() {
        const auto& reply = GetParam();
        const auto late = [&](std::chrono::milliseconds wait = lateReply) {
            service->setFault(
                reply.operation,
                cardservice::Fault::error(reply.status, "QD0001", "Not now").after(wait).once());
        };
        switch (reply.asker) {
        case Asker::cardScreen:
            startService();
            late();
            app.launch(env, quelvarin::NuvFlowType::card);
            break;
        case Asker::reveal: {
            startService();
            const auto card = presentCard();
            late();
            if (!card || !events.tap(card->nuv_SecurityViewButton())) {
                return false;
            }
            break;
        }
        case Asker::manageCard: {
            if (!openManageCard() || !tapHeader(managecardtest::settingsSection)) {
                return false;
            }
            late();
            scrollTo(managecardtest::settingsSection, 0);
            env.authenticator().queue(cardtest::Outcome::succeeded());
            if (!events.toggle(switchAt(managecardtest::settingsSection, 0))) {
                return false;
            }
            break;
        }
        case Asker::manageCardAfterBack:
            return sendThenGoBack(late);
        }
        return env.runUntil([&] { return onItsWay(); }, 8);
    }

    /// The recent transactions come late: their reply lifts the progress overlay of Manage Card's
    /// request, so that the cardholder can go back while it is on its way.
    static constexpr const char* lateTransactions = "fetchTransactions=delay:2500";
    /// Manage Card's reply waits until well after the recent transactions came and the cardholder went
    /// back.
    static constexpr std::chrono::milliseconds lateReplyAfterBack{6000};

    /// Flips a channel on Manage Card, then goes back to the card screen while its request is on its
    /// way; false when it could not.
    bool sendThenGoBack(const std::function<void(std::chrono::milliseconds)>& late) {
        startService(lateTransactions);
        late(lateReplyAfterBack);
        const auto card = presentCardWhileWaitingFor("fetchTransactions");
        const auto chainDone = [&] {
            const auto asked = service->requestLog().entries("fetchPreferences");
            return !asked.empty() && asked.back().status != 0 && !hud::ProgressOverlay::shared().isVisible();
        };
        if (!card || !env.runUntil(chainDone, 8) || !events.tap(card->nuv_control_card_view())) {
            return false;
        }
        env.advance(entrytest::HostApp::settle);
        env.layout();
        screen = app.presentedScreen<quelvarin::ManageCardViewController>();
        const auto header = screen ? std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(
                                         table()->headerView(managecardtest::settingsSection))
                                   : nullptr;
        if (!header || !events.tap(header->expandBtn)) {
            return false;
        }
        env.advance(0.5);
        scrollTo(managecardtest::settingsSection, 0);
        env.authenticator().queue(cardtest::Outcome::succeeded());
        if (!events.toggle(switchAt(managecardtest::settingsSection, 0)) ||
            !env.runUntil([&] { return onItsWay(); }, 8)) {
            return false;
        }
        const auto transactionsCame = [&] {
            return service->requestLog().entries("fetchTransactions").front().status != 0 &&
                   !hud::ProgressOverlay::shared().isVisible();
        };
        if (!env.runUntil(transactionsCame, 8) || !events.tap(screen->backimage())) {
            return false;
        }
        env.advance(entrytest::HostApp::settle);
        return app.presentedScreen<quelvarin::NuvCDViewController>() == card && onItsWay();
    }
};

TEST_P(LateReplyAfterHostDismiss, ReportsNothingMoreToTheHost) {
    ASSERT_TRUE(sendLateRequest()) << "the request is on its way";

    if (GetParam().presentsAgain) {
        app.presentAndSettle(env);
    } else {
        quelvarin::NuvCD::shared()->dismiss();
        env.advance(entrytest::HostApp::settle);
        ASSERT_FALSE(app.host->presentedViewController()) << "the host closed the framework";
    }
    ASSERT_TRUE(onItsWay()) << "before the reply came";

    ASSERT_TRUE(settle()) << "the reply landed";
    EXPECT_EQ(service->requestLog().entries(GetParam().operation).front().status, GetParam().status);
    // Long enough for a timed alert to end and what it ends to follow.
    env.advance(3);
    settle();
    EXPECT_TRUE(app.closings.empty()) << "the host hears nothing of a run it ended";
    EXPECT_FALSE(ui::testing::currentAlert());
    if (GetParam().presentsAgain) {
        EXPECT_TRUE(app.presentedScreen<quelvarin::NuvCDViewController>()) << "the new run stays";
    } else {
        EXPECT_FALSE(app.host->presentedViewController());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachEnd, LateReplyAfterHostDismiss,
    ::testing::Values(
        LateReply{"TheCardsSessionOver", "cardDetails", Asker::cardScreen, 401},
        LateReply{"TheCardRefused", "cardDetails", Asker::cardScreen, 403},
        LateReply{"ARevealsCodeSessionOver", "generateOTP", Asker::reveal, 401},
        LateReply{"ARevealsCodeRefused", "generateOTP", Asker::reveal, 403},
        LateReply{"AChannelsSessionOver", "setPreferences", Asker::manageCard, 401},
        LateReply{"AChannelRefused", "setPreferences", Asker::manageCard, 403},
        LateReply{"AChannelsSessionOverAfterBack", "setPreferences", Asker::manageCardAfterBack, 401},
        LateReply{"AChannelRefusedAfterBack", "setPreferences", Asker::manageCardAfterBack, 403},
        LateReply{"TheCardsSessionOverAfterANewRun", "cardDetails", Asker::cardScreen, 401, true},
        LateReply{"TheCardRefusedAfterANewRun", "cardDetails", Asker::cardScreen, 403, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace hostdismiss
