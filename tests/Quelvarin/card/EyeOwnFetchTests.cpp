#include "Quelvarin/card/CardFlowFixture.h"

#include "cardservice/Fault.h"
#include "testing/Presentation.h"

#include <ostream>
#include <string>

// The eye tapped while the card screen holds no card and none is on its way asks the card service
// for the card. Whatever fails that request of its own, the face stays masked and the framework
// open, the failure said on the console; only a session that ended closes it.

namespace {

using cardservice::Fault;
using cardtest::textOf;

struct FailureKind {
    const char* name;
    Fault fault;
};

void PrintTo(const FailureKind& kind, std::ostream* out) {
    *out << kind.name;
}

class EyeOwnFetchTest : public cardtest::CardFlowTest {
protected:
    /// The card screen once its first card details failed with a 500 whose error was cancelled, every
    /// later "cardDetails" answered with `fault`; null when the screen did not stay.
    std::shared_ptr<quelvarin::NuvCDViewController> showCardWithoutDetails(Fault fault) {
        startService();
        service->setFault("cardDetails", Fault::error(500, "QD9999", "Busy").once());
        const auto card = presentCard();
        if (!card || !ui::testing::tapAlertAction("Cancel")) {
            return nullptr;
        }
        settle();
        service->setFault("cardDetails", std::move(fault));
        return card->nuv_OuterView()->isHidden() ? card : nullptr;
    }
};

class EachFailure : public EyeOwnFetchTest, public ::testing::WithParamInterface<FailureKind> {};

TEST_P(EachFailure, TheFaceStaysMaskedAndTheFrameworkOpen) {
    const auto screen = showCardWithoutDetails(GetParam().fault);
    ASSERT_TRUE(screen) << "no card came";
    const auto asked = service->requestLog().entries("cardDetails").size();
    const auto reveal = screen->nuv_SecurityViewButton();
    ASSERT_TRUE(events.tap(reveal));
    settle();

    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), asked + 1) << "the eye asks for the card";
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.closings.empty());
    EXPECT_EQ(app.presentedScreen<quelvarin::NuvCDViewController>(), screen) << "the framework stays";
    EXPECT_NE(env.consoleText().find("Error in getCards"), std::string::npos);
    EXPECT_TRUE(service->requestLog().entries("generateOTP").empty()) << "no code spent";
    EXPECT_FALSE(reveal->isSelected());
    EXPECT_EQ(reveal->accessibilityLabel(), "Show card details");
    EXPECT_TRUE(screen->nuv_OuterView()->isHidden());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()).find("4111"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    OfTheEyesRequest, EachFailure,
    ::testing::Values(FailureKind{"DeviceNotRegistered",
                                  Fault::error(403, "QD1001", "This device is not registered for the card")},
                      FailureKind{"ServerError", Fault::error(500, "QD9999", "Busy")},
                      FailureKind{"Unreadable", Fault::notBase64()},
                      FailureKind{"CardWithoutItsNumber",
                                  Fault::withRecord({{"result",
                                                      {{"nameOnCard", "ASHA RAO"}, {"status", "ACTIVE"}}}})},
                      FailureKind{"ConnectionDropped", Fault::drop()}),
    [](const auto& info) { return std::string(info.param.name); });

// A session that ended is the one reply to the eye's request that ends the framework.
TEST_F(EyeOwnFetchTest, ASessionThatEndedClosesTheFramework) {
    const auto screen = showCardWithoutDetails(Fault::error(401, "QD0401", "Session expired"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();
    EXPECT_EQ(app.closings, std::vector<std::string>{"SESSION_EXPIRED"});
    EXPECT_FALSE(app.presentedNavigation());
}

// On a device not yet bound whose questions came empty, the card service refuses the card to the
// device: the eye's request says so on the console and the card screen stays.
TEST_F(EyeOwnFetchTest, ADeviceNotYetBoundKeepsTheCardScreen) {
    startService("device-unbound,no-questions");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();
    const auto asked = service->requestLog().entries("cardDetails");
    ASSERT_EQ(asked.size(), 1u) << "the eye asks for the card";
    EXPECT_EQ(asked[0].status, 403);
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.closings.empty());
    EXPECT_EQ(app.presentedScreen<quelvarin::NuvCDViewController>(), screen);
    EXPECT_FALSE(screen->nuv_SecurityViewButton()->isSelected());
}

} // namespace
