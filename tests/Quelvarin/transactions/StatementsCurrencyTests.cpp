#include "Quelvarin/environment/IssuerBundle.h"
#include "Quelvarin/transactions/NuvDetailsTableViewCell.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "StatementsFixture.h"

#include <ostream>

namespace statementstest {

/// An issuer's country and currency, and how its transaction amounts begin.
struct IssuerCurrencyCase {
    const char* country;
    const char* currency;
    /// A debit's amount as the row begins it, and the details' fee.
    const char* debitStart;
    const char* creditStart;
    const char* fee;
};

void PrintTo(const IssuerCurrencyCase& issuer, std::ostream* out) {
    *out << issuer.country;
}

class StatementsCurrencyTest : public LiveStatementsTest,
                               public ::testing::WithParamInterface<IssuerCurrencyCase> {};

// The list and the details write the master configuration's currency: as before for the shipped
// configuration (IN, "₹"), and no "₹" for an issuer of another currency.
TEST_P(StatementsCurrencyTest, TheListAndTheDetailsWriteTheIssuersCurrency) {
    const auto& issuer = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        issuerbundle::installIssuerBundle(env.dataFolder() / "issuer", issuer.country, issuer.currency));
    const auto list = launch();
    ASSERT_TRUE(list);
    ASSERT_TRUE(awaitReplies(1));
    settleScreens();
    const auto amounts = visibleAmounts(*list);
    ASSERT_FALSE(amounts.empty());
    for (const auto& amount : amounts) {
        EXPECT_TRUE(amount.starts_with(issuer.debitStart) || amount.starts_with(issuer.creditStart))
            << amount;
        if (std::string_view(issuer.currency) != "₹") {
            EXPECT_EQ(amount.find("₹"), std::string::npos) << amount;
        }
    }

    ASSERT_TRUE(events.selectRow(list->nuvTransactionListTableView(), {0, 0}));
    settleScreens();
    const auto details = app.presentedScreen<quelvarin::NuvTransactionDetailsViewController>();
    ASSERT_TRUE(details);
    const auto fee = std::dynamic_pointer_cast<quelvarin::NuvDetailsTableViewCell>(
        details->nuvDetailTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(fee);
    EXPECT_EQ(textOf(fee->valueLbl.lock()), issuer.fee);
}

INSTANTIATE_TEST_SUITE_P(Issuers, StatementsCurrencyTest,
                         ::testing::Values(IssuerCurrencyCase{"IN", "₹", "- ₹ ", "+ ₹ ", "₹ 100.00"},
                                           IssuerCurrencyCase{"DE", "€", "- € ", "+ € ", "€ 100.00"}),
                         [](const auto& info) { return std::string(info.param.country); });

} // namespace statementstest
