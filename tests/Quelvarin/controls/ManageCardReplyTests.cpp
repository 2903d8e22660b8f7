/*
 * Drives the manage-card screen against failing card-service replies and checks what the
 * cardholder is shown and what the host app is told. Each test opens the screen through the
 * fixture, sometimes with a scenario string or a fault set on the service. It then triggers a
 * channel switch or a block and advances the environment's clock so timed alerts run out. Finally
 * it checks the alert, the host's recorded closings, the service's state and its request log. A
 * confirmation prompt answers with the authenticator's next queued outcome, so a success is queued
 * before each change that needs one.
 */
#include "ManageCardFixture.h"

#include "Quelvarin/service/UnexpectedBodies.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"

namespace managecardtest {

using cardtest::Outcome;

// Compared verbatim with alert titles, so its wording and case must match the screen's fallback
// text exactly.
constexpr const char* manageCardFallback = "Something went wrong. please try again";

// Titles of the current alert's actions in their order, with a missing title read as the empty
// string; empty when no alert is shown.
std::vector<std::string> manageCardAlertActions() {
    std::vector<std::string> titles;
    if (const auto alert = ui::testing::currentAlert()) {
        for (const auto& action : alert->actions()) {
            titles.push_back(action->title().value_or(""));
        }
    }
    return titles;
}

TEST_F(ManageCardTest, ASessionExpiredOnAChannelSwitchClosesAndTellsTheHostOnce) {
    ASSERT_TRUE(openManageCard("setPreferences=401"));
    ASSERT_TRUE(tapHeader(settingsSection));
    // Without a queued success the flip's confirmation prompt would not pass and no preferences
    // request would be sent.
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(flip(settingsSection, 0));
    // Moves the clock well past any timed step, so a second closing would show up in the list
    // checked below.
    env.advance(3);
    settle();
    EXPECT_EQ(app.closings, std::vector<std::string>{"SESSION_EXPIRED"});
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_TRUE(channelOn("atm")) << "the issuer did not change";
}

TEST_F(ManageCardTest, ARefusedBlockSaysSoForTwoSecondsThenClosesAndTellsTheHostOnce) {
    ASSERT_TRUE(openManageCard("block=403"));
    ASSERT_TRUE(requestTemporaryBlock());
    // 0.1 s lets the refusal arrive and its alert show. A further 1.5 s, 1.6 s in all, is still
    // inside the two seconds. One more second, 2.6 s in all, passes them.
    env.advance(0.1);
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), manageCardFallback);
    env.advance(1.5);
    EXPECT_TRUE(app.closings.empty()) << "not before the two seconds";
    env.advance(1);
    settle();
    // Exactly one closing with this code as written: a repeat would make the vector longer.
    EXPECT_EQ(app.closings, std::vector<std::string>{"SOMETHING_WENTWORNG"});
    EXPECT_EQ(service->state().card.status, "ALLOWED");
}

TEST_F(ManageCardTest, AServerErrorOnAChannelOffersRetryAndCancelPutsTheSwitchBack) {
    ASSERT_TRUE(openManageCard());
    // Without once() the fault stays, so every preferences request fails, including any retry; the
    // next test uses once() for the opposite case.
    service->setFault("setPreferences", cardservice::Fault::error(500, "QD9999", "Preferences are busy"));
    ASSERT_TRUE(tapHeader(settingsSection));
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(flip(settingsSection, 0));
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Preferences are busy");
    EXPECT_EQ(manageCardAlertActions(), (std::vector<std::string>{"Retry", "Cancel"}));
    // Cancel sends nothing more. The section is then reopened and the row scrolled into view
    // because the switch is read from its cell on screen.
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    settle();
    ASSERT_TRUE(tapHeader(settingsSection));
    scrollTo(settingsSection, 0);
    EXPECT_TRUE(switchAt(settingsSection, 0)->isOn()) << "back where the service has it";
    EXPECT_TRUE(channelOn("atm"));
    EXPECT_TRUE(app.closings.empty());
}

TEST_F(ManageCardTest, RetryAfterAServerErrorConfirmsAgainAndSendsAgain) {
    ASSERT_TRUE(openManageCard());
    // once() fails only the first request, so the retry below reaches the service and succeeds.
    service->setFault("setPreferences",
                      cardservice::Fault::error(500, "QD9999", "Preferences are busy").once());
    ASSERT_TRUE(tapHeader(settingsSection));
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(flip(settingsSection, 0));
    // Retry asks for confirmation again, so a second success must be queued before it is tapped;
    // promptCount then counts both prompts.
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    settle();
    EXPECT_EQ(env.authenticator().promptCount(), 2u);
    EXPECT_EQ(env.authenticator().prompts()[1].reason, "To Update Preference Settings");
    EXPECT_EQ(service->requestLog().entries("setPreferences").size(), 2u);
    EXPECT_FALSE(channelOn("atm"));
    EXPECT_EQ(alertText(), "ATM Transaction has been locked");
}

TEST_F(ManageCardTest, ABlockAnsweredWithoutABodyIsAFailureThatClosesWithoutACallback) {
    // A 200 reply with no body: the screen treats it as a failure, not as a confirmed block.
    ASSERT_TRUE(openManageCard("block=200:empty"));
    ASSERT_TRUE(requestTemporaryBlock());
    env.advance(0.1);
    EXPECT_FALSE(screen->genericAlertView()) << "no success alert";
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), manageCardFallback);
    EXPECT_NE(env.consoleText().find("Error in lockUnlockDynamicRequest"), std::string::npos);
    // 0.1 s plus 2.5 s passes the two seconds after which the refused block closed the screen.
    // Here nothing closes and the host hears nothing.
    env.advance(2.5);
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
}

TEST_F(ManageCardTest, ABlockServerErrorCancelTurnsTheTemporarySwitchOff) {
    ASSERT_TRUE(openManageCard("block=500"));
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_TRUE(flip(blockSection, 0));
    env.authenticator().queue(Outcome::succeeded());
    // Accepting the block confirmation with authentication queued sends the block, which the 500
    // scenario fails; the error alert's Cancel must turn the temporary switch back off.
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    settle();
    EXPECT_FALSE(switchAt(blockSection, 0)->isOn());
    EXPECT_EQ(service->state().card.status, "ALLOWED");
}

TEST_F(ManageCardTest, ASuccessAlertWaitsUntilTheBlockConfirmationOnScreenCloses) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_TRUE(tapHeader(settingsSection));
    // The two block rows and the first channel share the screen.
    scrollTo(blockSection, 1);
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(events.toggle(switchAt(settingsSection, 0)));
    // Waits for the preferences reply so the switch's success alert is pending while the block
    // confirmation below opens.
    ASSERT_TRUE(awaitReplies("setPreferences", 1));
    // Within the half second before the switch's success alert, the cardholder asks for a block.
    const auto temporary = switchAt(blockSection, 0);
    ASSERT_TRUE(temporary) << "the block row is on screen";
    ASSERT_TRUE(events.toggle(temporary));
    const std::string blockText = "You can undo this action. Do you want to continue? ";
    // The expected text keeps its trailing space because the comparison is exact.
    ASSERT_EQ(alertText(), blockText);
    // Settling lets the pending success alert's time pass; the confirmation must still hold its
    // own text afterwards.
    settle();
    EXPECT_EQ(alertText(), blockText) << "the confirmation keeps its text and its buttons";
    ASSERT_TRUE(answerAlert(false));
    EXPECT_TRUE(service->requestLog().entries("block").empty()) << "cancel still cancels the block";
    EXPECT_FALSE(switchAt(blockSection, 0)->isOn());
    // After the confirmation is cancelled, the held-back success alert for the channel shows, with
    // its cancel button hidden.
    EXPECT_EQ(alertText(), "ATM Transaction has been locked");
    EXPECT_TRUE(screen->genericAlertView()->cancelBtn.lock()->isHidden());
}

TEST_F(ManageCardTest, StaleSectionTagsAndSendersOutsideTheTableDoNothing) {
    ASSERT_TRUE(openManageCard());
    const auto before = screen->cardSections().size();
    auto stray = foundation::make<ui::Button>();
    stray->setTag(7);
    // Tag 7 and tag -1 name no section of the loaded screen; a value change from a button outside
    // the table and from a null sender follow.
    screen->expandCollapse(*stray);
    stray->setTag(-1);
    screen->expandCollapse(*stray);
    screen->itemValueChanged(stray, {});
    screen->itemValueChanged(nullptr, {});
    // Nothing was added, removed or expanded by any of the four calls.
    EXPECT_EQ(screen->cardSections().size(), before);
    for (const auto& shown : screen->cardSections()) {
        EXPECT_TRUE(shown.collapsed);
    }
}

/// An unexpected status on each of the screen's card operations titles its failure alert with the
/// service's message.
class ManageCardUnexpectedBody : public ManageCardTest,
                                 public ::testing::WithParamInterface<servicetest::UnexpectedBody> {};

TEST_P(ManageCardUnexpectedBody, OnAChannelSwitchAndOnABlock) {
    // The fault carries the parameter's unexpected body; the same fault is then used for the block
    // so both operations are checked with one body.
    const auto fault = servicetest::unexpectedStatus(GetParam().body);
    ASSERT_TRUE(openManageCard());
    service->setFault("setPreferences", fault);
    ASSERT_TRUE(tapHeader(settingsSection));
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(flip(settingsSection, 0));
    auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), GetParam().title);
    // Lets the failure alert's time run out; the screen must not present any navigation on its way
    // out.
    env.advance(3);
    settle();
    EXPECT_FALSE(app.presentedNavigation());

    // Relaunching the card flow and tapping its tile gives a fresh manage-card screen for the
    // block half, since the first one was closed.
    app.launch(env, quelvarin::NuvFlowType::card);
    settle();
    const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
    ASSERT_TRUE(card && events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    service->setFault("block", fault);
    ASSERT_TRUE(requestTemporaryBlock());
    env.advance(0.1);
    alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), GetParam().title);
}

// Each instance is named by the body's own name.
INSTANTIATE_TEST_SUITE_P(EachBody, ManageCardUnexpectedBody,
                         ::testing::ValuesIn(servicetest::unexpectedBodies),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardtest
