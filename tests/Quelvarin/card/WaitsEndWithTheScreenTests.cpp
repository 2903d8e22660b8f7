#include "Quelvarin/card/CardFlowFixture.h"
#include "Quelvarin/environment/IssuerBundle.h"

#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "testing/Presentation.h"
#include "ui/controllers/NavigationController.h"
#include "ui/view/ImageView.h"

#include <ostream>
#include <string>

// A tap on the card screen that waits for a reply on its way (the limits or manage-card tile for
// what its screen shows, the eye for a card to reveal) waits only while the card screen shows:
// leaving it, for a screen pushed over it or because the host closed the framework, withdraws the
// wait. When the reply lands nothing opens over the screen the cardholder went to, no code is asked
// for and the device owner is not prompted; back on the card screen a tap works as before.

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

} // namespace
