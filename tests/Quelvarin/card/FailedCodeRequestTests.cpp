#include "CardFlowFixture.h"

#include "testing/Presentation.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"

// A reveal whose request for a one-time password sends no code (a server error, a refusal the
// service reads as no, a reply that cannot be read) says so with the error alert: Retry asks again
// and opens the pop-up once a code is sent; Cancel ends the reveal.

namespace {

using namespace cardtest;
using cardservice::Fault;

struct FailedCode {
    const char* name;
    Fault fault;
    /// A 200 that sent no code: the step says so on the console as the reply comes.
    bool saysNoCode;
};

void PrintTo(const FailedCode& entry, std::ostream* out) {
    *out << entry.name;
}

class RevealCodeFailureTest : public CardFlowTest,
                              public ::testing::WithParamInterface<std::tuple<FailedCode, bool>> {};

TEST_P(RevealCodeFailureTest, IsToldAndRetryOpensThePopUp) {
    const auto& [failure, retries] = GetParam();
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    auto fault = failure.fault;
    service->setFault("generateOTP", fault.once());
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the cardholder learns that no code was sent";
    EXPECT_EQ(alert->title(), "Error");
    ASSERT_EQ(alert->actions().size(), 2U);
    EXPECT_EQ(alert->actions()[0]->title(), "Retry");
    EXPECT_EQ(alert->actions()[1]->title(), "Cancel");
    EXPECT_FALSE(popup(*screen));
    EXPECT_EQ(env.consoleText().find("Generate otp failed") != std::string::npos, failure.saysNoCode);

    ASSERT_TRUE(ui::testing::tapAlertAction(retries ? "Retry" : "Cancel"));
    settle();
    EXPECT_TRUE(app.presentedNavigation()) << "the card screen stays";
    if (!retries) {
        EXPECT_FALSE(popup(*screen));
        EXPECT_FALSE(screen->isRevealed());
        EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 1U);
        return;
    }
    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 2U);
    ASSERT_TRUE(popup(*screen)) << "the code the retry asked for is typed in the pop-up";
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(enterOTP(*screen, "482913"));
    settle();
    EXPECT_TRUE(screen->isRevealed());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 1111 1111 1111");
}

INSTANTIATE_TEST_SUITE_P(
    EachFailure, RevealCodeFailureTest,
    ::testing::Combine(::testing::Values(FailedCode{"ServerError",
                                                    Fault::error(500, "QD9999", "Try again later"), false},
                                         FailedCode{"Refused", Fault::refused(), true},
                                         FailedCode{"WrongKey", Fault::wrongKey(), true}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Retry" : "Cancel");
    });

} // namespace
