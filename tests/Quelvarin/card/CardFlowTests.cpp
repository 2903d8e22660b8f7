/*
 * Runs the card flow end to end against the local card service over loopback, and checks what the
 * card screen asks for and shows. Each test starts the service, presents the card screen and
 * settles. It then reads the service's request log, the screen's labels and buttons, the console
 * or the pasteboard. Request order is compared through chain(), which drops fetchTransactions, so
 * chainOfBoundDevice() holds only the endpoints of a bound device's first load. Revealing takes a
 * tap on the eye, a generated code typed into the pop-up, and a queued authenticator outcome, in
 * that order.
 */
#include "CardFlowFixture.h"
#include "Quelvarin/card/NuvCDViewControllerTestApi.h"

#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ToastLabel.h"
#include "foundation/Locale.h"
#include "ui/app/Pasteboard.h"
#include "ui/controls/Button.h"
#include "ui/view/Label.h"
#include "ui/view/VisualEffectView.h"

namespace {

using namespace cardtest;
using quelvarin::NuvCDViewController;

// The first load's order for a device the service treats as bound: validateDevice comes once,
// between the tenant configuration and the card details.
std::vector<std::string> chainOfBoundDevice() {
    return {"fetchTenantConfig", "validateDevice", "cardDetails", "fetchPreferences"};
}

TEST_F(CardFlowTest, ABoundDeviceSeesTheMaskedCardFace) {
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);

    EXPECT_EQ(chain(), chainOfBoundDevice());
    // fetchTransactions travels beside the chain, so it is counted apart: one request on the first
    // load.
    EXPECT_EQ(service->requestLog().entries("fetchTransactions").size(), 1u);
    EXPECT_FALSE(screen->nuv_OuterView()->isHidden());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_EQ(textOf(screen->nuv_ExpiryLabel()), "MM/YY");
    EXPECT_EQ(textOf(screen->nuv_SecurityCodeLabel()), "XXX");
    EXPECT_EQ(textOf(screen->nuv_CardName()), "ASHA VERMA");
    EXPECT_EQ(textOf(screen->nuv_validThruLbl()), "Valid Thru");
    EXPECT_EQ(textOf(screen->nuv_cvvStaticLbl()), "CVV");
    EXPECT_TRUE(screen->nuv_copyButton()->isHidden());
    EXPECT_TRUE(screen->nuv_cardLockOuterView()->isHidden());
    EXPECT_FALSE(screen->isRevealed());
    // The validateDevice step left the screen marked as bound.
    EXPECT_TRUE(quelvarin::NuvCDViewControllerTestApi(*screen).hasDeviceBinded());
    // The unmasked number, without spaces, must not reach the console on the first load.
    EXPECT_EQ(env.consoleText().find("4111111111111111"), std::string::npos);
}

TEST_F(CardFlowTest, ARevealAsksForACodeAndTheDeviceOwnerThenHidesAgain) {
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);

    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();
    // The eye's tap sends generateOTP before any pop-up shows, and settle() waits for its reply.
    ASSERT_TRUE(popup(*screen)) << "a code was asked for and the pop-up shows";
    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 1u);
    const auto verify = popup(*screen)->verifyBtn.lock();
    // With no code typed yet, proceed does not take touches.
    EXPECT_FALSE(verify->isUserInteractionEnabled());

    // The scripted authenticator answers the device-owner prompt that follows the code, so its
    // outcome is queued before the code is entered; exactly one prompt, with the reason below, is
    // expected.
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(enterOTP(*screen, "482913"));
    settle();

    EXPECT_FALSE(popup(*screen));
    ASSERT_EQ(env.authenticator().promptCount(), 1u);
    EXPECT_EQ(env.authenticator().prompts()[0].reason, "To view your Card number and CVV");
    EXPECT_TRUE(screen->isRevealed());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 1111 1111 1111");
    EXPECT_EQ(textOf(screen->nuv_ExpiryLabel()), "08/29");
    EXPECT_EQ(textOf(screen->nuv_SecurityCodeLabel()), "318");
    EXPECT_FALSE(screen->nuv_copyButton()->isHidden());
    const auto console = env.consoleText();
    EXPECT_EQ(console.find("482913"), std::string::npos) << "the code never reaches the console";
    EXPECT_NE(console.find("Bio Auth Success...."), std::string::npos);
    EXPECT_NE(console.find("Equal acount "), std::string::npos);

    ASSERT_TRUE(events.tap(screen->nuv_copyButton()));
    auto& pasteboard = ui::Pasteboard::general();
    EXPECT_EQ(pasteboard.string(), "4111 1111 1111 1111");
    EXPECT_TRUE(pasteboard.isSensitive());
    // Virtual time for the copy toast to appear before it is looked for in the view tree.
    env.advance(0.6);
    const auto toast = ui::testing::findOfType<quelvarin::ToastLabel>(screen->view());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), " Copied ");
    // The expected green goes through the framework's own hex reader, so both sides parse
    // "#008A17" alike.
    EXPECT_EQ(toast->backgroundColor(), quelvarin::colorFromHex("#008A17"));

    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    EXPECT_FALSE(screen->isRevealed());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_EQ(textOf(screen->nuv_ExpiryLabel()), "MM/YY");
    EXPECT_EQ(textOf(screen->nuv_SecurityCodeLabel()), "XXX");
    EXPECT_TRUE(screen->nuv_copyButton()->isHidden());
    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 1u) << "no request carries the code";
}

TEST_F(CardFlowTest, ViewAllOpensTheHistoryAndTheReturnRefreshesTheCardWithoutValidatingAgain) {
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(events.tap(screen->viewAllButton()));
    settle();
    const auto list = app.presentedScreen<quelvarin::NuvCDTransactionListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navTitle, "Transaction History");
    EXPECT_FALSE(list->filterArrayList.empty()) << "the history tile's date ranges reach the filter";

    ASSERT_TRUE(events.tap(list->backimage()));
    settle();
    EXPECT_EQ(app.presentedScreen<NuvCDViewController>(), screen);
    // Returning from the list reloads the card: fetchTenantConfig, cardDetails and
    // fetchPreferences run again but validateDevice does not, giving seven chain entries.
    EXPECT_EQ(chain(), (std::vector<std::string>{"fetchTenantConfig", "validateDevice", "cardDetails",
                                                 "fetchPreferences", "fetchTenantConfig", "cardDetails",
                                                 "fetchPreferences"}));
    EXPECT_EQ(service->requestLog().entries("fetchTransactions").size(), 2u)
        << "once by the card screen, once by the list; the card's return loads nothing again";
}

TEST_F(CardFlowTest, TheControlTilesOpenTheirScreensAndTheBackImageReturnsToTheCard) {
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);

    // Each tile opens its screen, and its back image pops back to the same card screen instance,
    // compared by pointer.
    ASSERT_TRUE(events.tap(screen->nuv_transaction_limit_view()));
    settle();
    const auto limits = app.presentedScreen<quelvarin::TransactionLimitViewController>();
    ASSERT_TRUE(limits);
    EXPECT_FALSE(limits->limitSections.empty()) << "the first tile's channels reach the limits screen";
    ASSERT_TRUE(events.tap(limits->backimage()));
    settle();
    EXPECT_EQ(app.presentedScreen<NuvCDViewController>(), screen);

    ASSERT_TRUE(events.tap(screen->nuv_control_card_view()));
    settle();
    const auto manage = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(manage);
    EXPECT_FALSE(manage->cardSections().empty()) << "the second tile's sections reach the manage-card screen";
    ASSERT_TRUE(events.tap(manage->backimage()));
    settle();
    EXPECT_EQ(app.presentedScreen<NuvCDViewController>(), screen);
}

TEST_F(CardFlowTest, WithoutTheCardDetailsSettingTheFaceStaysHidden) {
    startService();
    // Set after the service configured the host and before presenting, so the settings lack the
    // card-details entry while still naming transactions.
    quelvarin::NuvCD::shared()->configurationSettings() = std::vector<std::string>{"transactions"};
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->nuv_CardView()->isHidden());
    EXPECT_FALSE(screen->nuv_transaction_limit_view()->isHidden());
    // The transactions list still loads, with four rows from the default scenario.
    EXPECT_EQ(quelvarin::NuvCDViewControllerTestApi(*screen).transactionsList().size(), 4u);
}

/// A device locale and the card's expiry ("2029-08-31" at the card service) as its face shows it.
class RevealedExpiryDigits : public CardFlowTest,
                             public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// The face's expiry is only shown: it follows the device's digits ("setPin" still sends "0829").
TEST_P(RevealedExpiryDigits, TheFaceShowsTheExpiryInTheDevicesDigits) {
    // Each parameter pairs a locale name with the revealed expiry as it should read, as "ar_SA"
    // with Arabic-Indic digits.
    const auto [locale, shown] = GetParam();
    // Set before the service starts, so the screen formats the revealed expiry with this locale's
    // digits.
    foundation::Locale::setCurrent(foundation::Locale(locale));
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(enterOTP(*screen, "482913"));
    settle();
    ASSERT_TRUE(screen->isRevealed());
    EXPECT_EQ(textOf(screen->nuv_ExpiryLabel()), shown);
}

// Each instance is named after its locale string, as ar_SA.
INSTANTIATE_TEST_SUITE_P(DeviceLocales, RevealedExpiryDigits,
                         ::testing::Values(std::pair{"ar_SA", "٠٨/٢٩"}, std::pair{"fa_IR", "۰۸/۲۹"},
                                           std::pair{"en_US", "08/29"}),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
