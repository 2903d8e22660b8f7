#include "TransactionLimitFixture.h"

#include "Quelvarin/card/IssuerBundle.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace limitstest {

/// An issuer's country and currency, and what its cardholder sees and the card service receives.
struct IssuerCountryCase {
    const char* country;
    const char* currency;
    /// The first quick amount, 5000, as the row offers it.
    const char* quickAmount;
    /// Typed with the country's decimal symbol, as shown once typing ends and as sent.
    const char* typed;
    const char* typedShown;
    const char* typedSent;
};

void PrintTo(const IssuerCountryCase& issuer, std::ostream* out) {
    *out << issuer.country;
}

class TransactionLimitCountryTest : public TransactionLimitFlowTest,
                                    public ::testing::WithParamInterface<IssuerCountryCase> {
protected:
    /// The framework's bundle as the issuer ships it: "country" and "currency" of its master
    /// configuration set to `country` and `currency`.
    void configureIssuer(const std::string& country, const std::string& currency) {
        cardtest::installIssuerBundle(env, [&](nlohmann::json& configuration) {
            configuration["country"] = country;
            configuration["currency"] = currency;
        });
    }

    /// The "dailyLimitValue" of the last limit the card service received.
    std::string lastSent() const {
        const auto limits = sentLimits();
        return limits.empty() ? "<none sent>" : limits.back().value("dailyLimitValue", "<not text>");
    }
};

// A quick amount, a stored limit saved again and a typed amount with a fraction, in each
// country's own grouping and decimal symbols on screen, and plain to the card service.
TEST_P(TransactionLimitCountryTest, TheRowShowsTheCountrysFormAndTheCardServiceReceivesThePlainAmount) {
    const auto& issuer = GetParam();
    ASSERT_NO_FATAL_FAILURE(configureIssuer(issuer.country, issuer.currency));
    ASSERT_TRUE(openLimits("no-limits"));
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(tapHeader(atm));
    revealRow(atm);
    const auto titles = quickAmountTitles(atm);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), issuer.quickAmount);

    ASSERT_TRUE(tapQuickAmount(atm, 0));
    EXPECT_EQ(amountField(atm)->text(), issuer.quickAmount);
    ASSERT_NO_FATAL_FAILURE(saveAndContinue(atm));
    EXPECT_EQ(lastSent(), "5000") << "the quick amount";
    EXPECT_EQ(serviceLimit("ATM"), "5000");
    EXPECT_EQ(shownLimit(atm), issuer.quickAmount);

    // The stored limit fills the form in the country's form; saved as it stands, it is the same limit.
    ASSERT_TRUE(tapEdit(atm));
    revealRow(atm);
    EXPECT_EQ(amountField(atm)->text(), issuer.quickAmount);
    ASSERT_NO_FATAL_FAILURE(saveAndContinue(atm));
    EXPECT_EQ(lastSent(), "5000") << "the stored limit saved again";

    ASSERT_TRUE(tapEdit(atm));
    revealRow(atm);
    ASSERT_TRUE(typeAmount(atm, issuer.typed));
    EXPECT_EQ(amountField(atm)->text(), issuer.typedShown) << "once typing ends";
    ASSERT_NO_FATAL_FAILURE(saveAndContinue(atm));
    EXPECT_EQ(lastSent(), issuer.typedSent) << "typed " << issuer.typed;
    EXPECT_EQ(serviceLimit("ATM"), issuer.typedSent);
    EXPECT_EQ(shownLimit(atm), issuer.typedShown) << "the row shows back what was typed";
    EXPECT_FALSE(ui::testing::findByText("Enter the amount in digits only"));
}

INSTANTIATE_TEST_SUITE_P(
    IssuerCountries, TransactionLimitCountryTest,
    ::testing::Values(IssuerCountryCase{"IN", "₹", "₹ 5,000", "250000.75", "₹ 2,50,000.75", "250000.75"},
                      IssuerCountryCase{"US", "$", "$ 5,000", "2500.75", "$ 2,500.75", "2500.75"},
                      IssuerCountryCase{"DE", "€", "€ 5.000", "2500,75", "€ 2.500,75", "2500.75"},
                      IssuerCountryCase{"NL", "€", "€ 5.000", "1500", "€ 1.500", "1500"},
                      IssuerCountryCase{"CH", "CHF", "CHF 5’000", "2500.5", "CHF 2’500.5", "2500.5"},
                      IssuerCountryCase{"SE", "kr", "kr 5\u00A0000", "2500,5", "kr 2\u00A0500,5", "2500.5"},
                      IssuerCountryCase{"ZA", "R", "R 5\u00A0000", "1500", "R 1\u00A0500", "1500"},
                      IssuerCountryCase{"FR", "€", "€ 5,000", "2500.75", "€ 2,500.75", "2500.75"}),
    [](const auto& info) { return std::string(info.param.country); });

} // namespace limitstest
