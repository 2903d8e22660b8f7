#include "CardFlowFixture.h"

#include "Quelvarin/environment/IssuerBundle.h"

#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/views/HexColor.h"
#include "cardservice/Fault.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

#include <algorithm>

// The recent transactions of the card screen as a cardholder meets them: a reply that failed or
// could not be read never shows an empty history, offers "View all" (the list asks for itself), and
// is not asked again while the screen lives (only a binding, which the service may have waited for,
// asks again). A confirmed reply shows "View all" only when it holds five or more.

namespace {

using namespace cardtest;
using quelvarin::NuvCDViewController;

/// A fault of the first "fetchTransactions" and what the cardholder sees of it.
struct FailedFetch {
    const char* name;
    cardservice::Fault fault;
};

void PrintTo(const FailedFetch& fetch, std::ostream* out) {
    *out << fetch.name;
}

class FailedRecentTransactions : public CardFlowTest, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedRecentTransactions, OfferViewAllAndAreAskedOncePerScreen) {
    startService();
    auto fault = GetParam().fault;
    service->setFault("fetchTransactions", fault.once());
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111")
        << "the rest of the card screen works";

    EXPECT_TRUE(screen->transactionsEmptyLabel()->isHidden()) << "the card has transactions";
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->viewAllButton()->isHidden()) << "the history stays reachable";
    EXPECT_FALSE(ui::testing::currentAlert());

    // A return from another screen does not ask again.
    ASSERT_TRUE(events.tap(screen->nuv_control_card_view()));
    settle();
    const auto manage = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(manage);
    ASSERT_TRUE(events.tap(manage->backimage()));
    settle();
    ASSERT_EQ(app.presentedScreen<NuvCDViewController>(), screen);
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), 2u) << "the chain ran again";
    EXPECT_EQ(service->requestLog().entries("fetchTransactions").size(), 1u) << "once per screen";
    EXPECT_FALSE(screen->viewAllButton()->isHidden());
    EXPECT_TRUE(screen->transactionsEmptyLabel()->isHidden());
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 0);

    // "View all" opens the list, which asks for itself and shows what the card service sends it.
    ASSERT_TRUE(events.tap(screen->viewAllButton()));
    settle();
    const auto list = app.presentedScreen<quelvarin::NuvCDTransactionListViewController>();
    ASSERT_TRUE(list) << "the transaction list opens";
    const auto asked = service->requestLog().entries("fetchTransactions");
    ASSERT_EQ(asked.size(), 2u) << "the list's own request";
    EXPECT_TRUE(asked[1].request.contains("fromDate")) << "for the list's range";
    EXPECT_EQ(asked[1].status, 200);
    EXPECT_TRUE(list->transactionListModel) << "the reply was applied";
    const int rows = list->nuvTransactionListTableView()->numberOfRowsInSection(0);
    EXPECT_EQ(list->transactionsEmptyLabel()->isHidden(), rows > 0) << "it says what it got";
}

INSTANTIATE_TEST_SUITE_P(
    EachFailure, FailedRecentTransactions,
    ::testing::Values(FailedFetch{"Unreadable", cardservice::Fault::wrongKey()},
                      FailedFetch{"NotBase64", cardservice::Fault::notBase64()},
                      FailedFetch{"ServerError", cardservice::Fault::error(500, "QD9999", "Later")},
                      FailedFetch{"BadRequest", cardservice::Fault::error(400, "QD4000", "Not now")},
                      FailedFetch{"Refused", cardservice::Fault::refused()},
                      FailedFetch{"NoResult", cardservice::Fault::noResult()},
                      FailedFetch{"ConnectionClosed", cardservice::Fault::drop()},
                      FailedFetch{"ReplyDropped", cardservice::Fault::unauthenticated()}),
    [](const auto& info) { return std::string(info.param.name); });

/// A confirmed reply of `count` transactions: the first `count` the card service holds.
cardservice::Fault confirmedTransactions(std::size_t count) {
    return cardservice::Fault::reshaped([count](foundation::Json& reply) {
        auto& list = reply["result"];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())), list.end());
    });
}

/// A confirmed reply's size, and whether "View all" shows beside its rows.
struct ConfirmedFetch {
    std::size_t count;
    bool viewAll;
};

void PrintTo(const ConfirmedFetch& fetch, std::ostream* out) {
    *out << fetch.count;
}

class ConfirmedRecentTransactions : public CardFlowTest,
                                    public ::testing::WithParamInterface<ConfirmedFetch> {};

TEST_P(ConfirmedRecentTransactions, ShowViewAllWithFiveOrMore) {
    startService();
    service->setFault("fetchTransactions", confirmedTransactions(GetParam().count));
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0),
              static_cast<int>(std::min<std::size_t>(GetParam().count, 4)));
    EXPECT_EQ(!screen->viewAllButton()->isHidden(), GetParam().viewAll);
    EXPECT_EQ(screen->transactionsEmptyLabel()->isHidden(), GetParam().count > 0);
}

INSTANTIATE_TEST_SUITE_P(EachSize, ConfirmedRecentTransactions,
                         ::testing::Values(ConfirmedFetch{0, false}, ConfirmedFetch{3, false},
                                           ConfirmedFetch{4, false}, ConfirmedFetch{5, true}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.count); });

TEST_F(CardFlowTest, ADebitWrittenInLowerCaseReadsAsADebit) {
    startService("lowercase-debit");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    const auto entries = service->state().transactions.entries();
    const auto table = screen->transactionsTableView();
    const int rows = table->numberOfRowsInSection(0);
    ASSERT_EQ(rows, 4);
    bool sawDebit = false;
    for (int index = 0; index < rows; ++index) {
        table->scrollToRow({0, index}, ui::TableView::ScrollPosition::top, false);
        env.layout();
        const auto row = std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(
            table->cellForRow({0, index}));
        ASSERT_TRUE(row) << index;
        const auto amount = row->amountLbl.lock();
        const bool debit = entries[static_cast<std::size_t>(index)].debit;
        sawDebit = sawDebit || debit;
        EXPECT_EQ(textOf(amount).substr(0, 2), debit ? "- " : "+ ") << index;
        EXPECT_EQ(amount->textColor(),
                  debit ? quelvarin::colorFromHex("#DB092F") : quelvarin::colorFromHex("#008A17"))
            << index;
    }
    EXPECT_TRUE(sawDebit) << "the first rows hold a debit";
}

/// An issuer's country and the currency of its master configuration.
class RecentRowsCurrency : public CardFlowTest,
                           public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// The card screen's recent rows write the master configuration's currency, as the list does: as
// before for the shipped "₹", and no "₹" for another.
TEST_P(RecentRowsCurrency, TheRowsWriteTheIssuersCurrency) {
    const auto [country, currency] = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        issuerbundle::installIssuerBundle(env.dataFolder() / "issuer", country, currency));
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    const auto table = screen->transactionsTableView();
    ASSERT_GT(table->numberOfRowsInSection(0), 0);
    const auto row =
        std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(table->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    const auto amount = textOf(row->amountLbl.lock());
    const auto written = std::string(currency) + " ";
    EXPECT_TRUE(amount.starts_with("- " + written) || amount.starts_with("+ " + written)) << amount;
    EXPECT_TRUE(std::string_view(currency) == "₹" || amount.find("₹") == std::string::npos) << amount;
}

INSTANTIATE_TEST_SUITE_P(Issuers, RecentRowsCurrency,
                         ::testing::Values(std::pair{"IN", "₹"}, std::pair{"DE", "€"}),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
