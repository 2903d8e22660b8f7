#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "Quelvarin/controls/ManageCardFixture.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"

// The host's `dismiss()` ends the framework whatever the framework shows on top of its screens: an
// alert waiting for an answer, a timed alert, the security questions.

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

} // namespace hostdismiss
