#include "CardFlowFixture.h"

#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/views/HexColor.h"
#include "cardservice/Fault.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

// The recent transactions of the card screen as a cardholder meets them: a reply that failed or
// could not be read is never shown as an empty history, the whole history stays one tap away, and
// the card screen asks again when it comes back.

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

TEST_P(FailedRecentTransactions, AreNotShownAsNoneAndAreAskedAgainOnReturn) {
    startService();
    auto fault = GetParam().fault;
    service->setFault("fetchTransactions", fault.once());
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111")
        << "the rest of the card screen works";

    EXPECT_TRUE(screen->transactionsEmptyLabel()->isHidden()) << "the card has transactions";
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 0);
    const auto viewAll = screen->viewAllButton();
    ASSERT_FALSE(viewAll->isHidden()) << "the history stays reachable";
    EXPECT_FALSE(ui::testing::currentAlert());

    ASSERT_TRUE(events.tap(viewAll));
    settle();
    const auto list = app.presentedScreen<quelvarin::NuvCDTransactionListViewController>();
    ASSERT_TRUE(list) << "\"View all\" opens the history";
    ASSERT_TRUE(events.tap(list->backimage()));
    settle();
    ASSERT_EQ(app.presentedScreen<NuvCDViewController>(), screen);

    const auto fetched = service->requestLog().entries("fetchTransactions");
    ASSERT_EQ(fetched.size(), 3u) << "the card screen, the history, and the card screen once more";
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 4);
    EXPECT_TRUE(screen->transactionsEmptyLabel()->isHidden());
    EXPECT_FALSE(screen->viewAllButton()->isHidden());
    const auto row = std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(
        screen->transactionsTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(row->beneficiaryNameLbl.lock()), service->state().transactions.entries()[0].description);

    // Once shown, the recent transactions are not asked for on every return.
    ASSERT_TRUE(events.tap(screen->nuv_control_card_view()));
    settle();
    const auto manage = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(manage);
    ASSERT_TRUE(events.tap(manage->backimage()));
    settle();
    EXPECT_EQ(service->requestLog().entries("fetchTransactions").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    EachFailure, FailedRecentTransactions,
    ::testing::Values(FailedFetch{"Unreadable", cardservice::Fault::wrongKey()},
                      FailedFetch{"NotBase64", cardservice::Fault::notBase64()},
                      FailedFetch{"ServerError", cardservice::Fault::error(500, "QD9999", "Later")},
                      FailedFetch{"Refused", cardservice::Fault::refused()},
                      FailedFetch{"NoResult", cardservice::Fault::noResult()},
                      FailedFetch{"ConnectionClosed", cardservice::Fault::drop()},
                      FailedFetch{"ReplyDropped", cardservice::Fault::unauthenticated()}),
    [](const auto& info) { return std::string(info.param.name); });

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

} // namespace
