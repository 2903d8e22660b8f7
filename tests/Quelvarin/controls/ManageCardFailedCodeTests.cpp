/*
 * Drives the permanent-block and set-PIN flows of the manage-card screen against the local card
 * service, with a fault on "generateOTP". It then reads the alert on screen, the service's request
 * log, its card state and the console. Each fault is set before the step that sends the code
 * request, and each tap is followed by settle() so the reply and any alert are handled before the
 * checks. The block test crosses the four failures with Retry or Cancel, eight cases in all; the
 * resend test reuses the same failures with the pop-up already open.
 */
#include "ManageCardFixture.h"

#include "testing/Presentation.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"

// A request for a one-time password that sends no code (a server error, a refusal the service
// reads as no, a reply that cannot be read) is told with the error alert: Retry asks again and, once
// a code is sent, the action goes on with its pop-up; Cancel leaves the action unconfirmed. A resend
// that sends no code leaves the pop-up's countdown where it was.

namespace managecardtest {

using cardservice::Fault;
using cardtest::Outcome;

struct FailedCodeRequest {
    const char* name;
    // The tests call once() on a copy of this fault, so the Retry or the second resend that
    // follows can be answered with a code.
    Fault fault;
    /// A 200 that sent no code: the step says so on the console as the reply comes.
    bool saysNoCode;
};

void PrintTo(const FailedCodeRequest& entry, std::ostream* out) {
    *out << entry.name;
}

// Only the server error leaves the console without "Generate otp failed"; the other three are the
// 200 replies that send no code.
const FailedCodeRequest failedCodeRequests[] = {
    {"ServerError", Fault::error(500, "QD9999", "Try again later"), false},
    {"Refused", Fault::refused(), true},
    {"NoResult", Fault::noResult(), true},
    {"WrongKey", Fault::wrongKey(), true},
};

// Titles of the current alert's actions in order, an untitled action as "". The list is empty when
// no alert shows, so comparing it against {"Retry", "Cancel"} fails instead of dereferencing null.
std::vector<std::string> failedCodeAlertActions() {
    std::vector<std::string> titles;
    if (const auto alert = ui::testing::currentAlert()) {
        for (const auto& action : alert->actions()) {
            titles.push_back(action->title().value_or(""));
        }
    }
    return titles;
}

class ManageCardFailedCodeTest : public ManageCardTest,
                                 public ::testing::WithParamInterface<std::tuple<FailedCodeRequest, bool>> {
protected:
    // Element 0 of the Combine tuple is the failure, element 1 whether Retry is tapped.
    const FailedCodeRequest& failure() const { return std::get<0>(GetParam()); }
    bool retries() const { return std::get<1>(GetParam()); }
};

TEST_P(ManageCardFailedCodeTest, ThePermanentBlockTellsItAndRetryOpensThePopUp) {
    ASSERT_TRUE(openManageCard());
    auto fault = failure().fault;
    // Set before the switch is flipped, so the first code request after the alert's proceed is the
    // one that fails.
    service->setFault("generateOTP", fault.once());
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_TRUE(flip(blockSection, 1));
    ASSERT_TRUE(answerAlert(true));
    settle();

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the cardholder learns that no code was sent";
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(failedCodeAlertActions(), (std::vector<std::string>{"Retry", "Cancel"}));
    EXPECT_FALSE(screen->otpView());
    // The block waits on the code, so no "block" request has reached the service yet.
    EXPECT_TRUE(service->requestLog().entries("block").empty());
    EXPECT_EQ(env.consoleText().find("Generate otp failed") != std::string::npos, failure().saysNoCode);

    ASSERT_TRUE(ui::testing::tapAlertAction(retries() ? "Retry" : "Cancel"));
    settle();
    const auto permanent = switchAt(blockSection, 1);
    if (!retries()) {
        EXPECT_FALSE(screen->otpView());
        // Cancel sends no second request: the log still holds only the failed one.
        EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 1U);
        EXPECT_FALSE(permanent->isOn()) << "an action never confirmed does not stay on the switch";
        EXPECT_TRUE(permanent->isEnabled());
        EXPECT_NE(service->state().card.status, "BLOCKED");
        return;
    }
    // Retry sends exactly one more request; the one-shot fault is spent, so this one sends a code
    // and the pop-up opens.
    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 2U);
    ASSERT_TRUE(screen->otpView()) << "the code the retry asked for is typed in the pop-up";
    // The device-owner check after the code is queued to pass before the code is typed.
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(enterSentCode());
    EXPECT_EQ(service->state().card.status, "BLOCKED");
    EXPECT_EQ(service->requestLog().entries("block").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(EachFailure, ManageCardFailedCodeTest,
                         ::testing::Combine(::testing::ValuesIn(failedCodeRequests), ::testing::Bool()),
                         [](const auto& info) {
                             // Names such as "ServerErrorRetry" or "WrongKeyCancel".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Retry" : "Cancel");
                         });

TEST_F(ManageCardTest, ASetPinWhoseCodeRequestFailedGoesOnAfterRetry) {
    // The scenario string starts the service with the refusal in place, not as a one-shot fault.
    ASSERT_TRUE(openManageCard("generateOTP=refused"));
    (*quelvarin::NuvCD::shared()->nuvCDParams())["dob"] = hostDateOfBirth;
    ASSERT_TRUE(tapHeader(setPinSection));
    // birthday is the day hostDateOfBirth names, so the form's date check passes.
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(ui::testing::currentAlert()) << "the refused code request is told";
    EXPECT_FALSE(screen->otpView());

    // The scenario's refusal would also refuse the Retry's request, so it is cleared first.
    service->clearFaults();
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    settle();
    ASSERT_TRUE(screen->otpView());
    ASSERT_TRUE(enterSentCode());
    EXPECT_EQ(service->state().card.pin, "4321");
}

/// A resend from the permanent block's pop-up, after its countdown ran out.
class ManageCardFailedResendTest : public ManageCardTest,
                                   public ::testing::WithParamInterface<FailedCodeRequest> {};

TEST_P(ManageCardFailedResendTest, KeepsTheCountdownAtZeroAndTheResendOffered) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_TRUE(flip(blockSection, 1));
    ASSERT_TRUE(answerAlert(true));
    settle();
    const auto popup = screen->otpView();
    ASSERT_TRUE(popup);
    // Virtual time runs past the countdown, which is what enables the resend button.
    env.advance(181);
    const auto resend = popup->resendBtn.lock();
    ASSERT_TRUE(resend->isUserInteractionEnabled());

    auto fault = GetParam().fault;
    // Set only once the pop-up is up, so only the resend's request fails.
    service->setFault("generateOTP", fault.once());
    ASSERT_TRUE(events.tap(resend));
    settle();
    ASSERT_TRUE(ui::testing::currentAlert());
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    settle();
    // The failed resend leaves the countdown at zero instead of restarting it.
    EXPECT_EQ(popup->totalTime(), 0) << "no new code, no new countdown";
    EXPECT_EQ(cardtest::textOf(popup->expireLblTimer.lock()), "00:00");
    EXPECT_TRUE(resend->isUserInteractionEnabled()) << "the cardholder may ask again at once";
    EXPECT_EQ(resend->alpha(), 1.0);

    // The one-shot fault is spent, so this resend sends a code and the countdown starts again.
    ASSERT_TRUE(events.tap(resend));
    settle();
    EXPECT_GT(popup->totalTime(), 170) << "a new code starts the countdown again";
    EXPECT_FALSE(resend->isUserInteractionEnabled());
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(enterSentCode());
    EXPECT_EQ(service->state().card.status, "BLOCKED");
}

// Four cases, named after each failure.
INSTANTIATE_TEST_SUITE_P(EachFailure, ManageCardFailedResendTest, ::testing::ValuesIn(failedCodeRequests),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardtest
