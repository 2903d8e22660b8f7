#include "CardFlowFixture.h"

#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/views/HexColor.h"
#include "cardservice/Fault.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

// The recent transactions of the card screen as a cardholder meets them: a reply that failed or
// could not be read leaves the section as it was, never an empty history, and is not asked again
// while the screen lives (only a binding, which the service may have waited for, asks again).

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

TEST_P(FailedRecentTransactions, ChangeNothingAndAreAskedOncePerScreen) {
    startService();
    auto fault = GetParam().fault;
    service->setFault("fetchTransactions", fault.once());
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111")
        << "the rest of the card screen works";

    EXPECT_TRUE(screen->transactionsEmptyLabel()->isHidden()) << "the card has transactions";
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(screen->viewAllButton()->isHidden()) << "nothing changes";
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
    EXPECT_TRUE(screen->viewAllButton()->isHidden());
    EXPECT_TRUE(screen->transactionsEmptyLabel()->isHidden());
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 0);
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
