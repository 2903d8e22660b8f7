#include "TransactionLimitFixture.h"

#include "Quelvarin/environment/IssuerBundle.h"
#include "foundation/Locale.h"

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

/// The limits screen of an issuer whose master configuration names another country and currency.
class IssuerCountryTest : public TransactionLimitFlowTest {
protected:
    void configureIssuer(const std::string& country, const std::string& currency) {
        ASSERT_NO_FATAL_FAILURE(
            issuerbundle::installIssuerBundle(env.dataFolder() / "issuer", country, currency));
    }

    /// The "dailyLimitValue" of the last limit the card service received.
    std::string lastSent() const {
        const auto limits = sentLimits();
        return limits.empty() ? "<none sent>" : limits.back().value("dailyLimitValue", "<not text>");
    }
};

class TransactionLimitCountryTest : public IssuerCountryTest,
                                    public ::testing::WithParamInterface<IssuerCountryCase> {};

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

/// A text typed in the limit field of an issuer's country, on a device of a language and locale,
/// and what comes of it: the amount the card service receives, or nothing sent and the alert.
struct TypedInCountryCase {
    const char* name;
    const char* country;
    const char* currency;
    const char* typed;
    /// Nothing when nothing may be sent.
    const char* sent;
    /// The alert when nothing is sent.
    const char* told = nullptr;
    const char* language = "en";
    const char* deviceLocale = "en_US";
};

void PrintTo(const TypedInCountryCase& typedCase, std::ostream* out) {
    *out << typedCase.name << " '" << typedCase.typed << "'";
}

class TypedInCountryTest : public IssuerCountryTest,
                           public ::testing::WithParamInterface<TypedInCountryCase> {};

// A text in the country's form is sent as the number it writes; any other is refused, naming the
// form, and nothing is sent: never a number ten or a hundred times the one meant.
TEST_P(TypedInCountryTest, IsSentAsTheNumberItWritesInTheCountrysFormOrRefusedNamingTheForm) {
    const auto& typedCase = GetParam();
    foundation::Locale::setCurrent(foundation::Locale(typedCase.deviceLocale));
    quelvarin::NuvCD::shared()->language() = typedCase.language;
    if (std::string_view(typedCase.language) == "ar") {
        entrytest::installHostBundle(env.dataFolder() / "ArabicHost", "com.example.host",
                                     {{"ar", R"("Enter the amount as %@" = "أدخل المبلغ بالشكل %@";)"}});
    }
    ASSERT_NO_FATAL_FAILURE(configureIssuer(typedCase.country, typedCase.currency));
    ASSERT_TRUE(openLimits("no-limits"));
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(tapHeader(atm));
    revealRow(atm);
    ASSERT_TRUE(typeAmount(atm, typedCase.typed));
    ASSERT_TRUE(tapSave(atm));
    env.runUntilIdle();
    if (typedCase.sent) {
        const auto refusal = ui::testing::currentAlert();
        EXPECT_FALSE(refusal) << "refused: " << (refusal ? refusal->title().value_or("") : "");
        settle();
        EXPECT_EQ(lastSent(), typedCase.sent);
        EXPECT_EQ(serviceLimit("ATM"), typedCase.sent);
        EXPECT_TRUE(screen->genericAlertView) << "the success alert";
        return;
    }
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "no alert says why nothing was sent";
    EXPECT_EQ(alert->title(), typedCase.told);
    settle();
    EXPECT_EQ(lastSent(), "<none sent>");
    EXPECT_FALSE(screen->genericAlertView) << "no success told";
}

constexpr const char* asDE = "Enter the amount as 2.500,5";
constexpr const char* asUS = "Enter the amount as 2,500.5";
constexpr const char* asCH = "Enter the amount as 2’500.5";
constexpr const char* asSpaced = "Enter the amount as 2\u00A0500,5";

// Per country: the form, a grouping mark where the form groups none, the other form, two decimal
// marks and the apostrophe a keyboard types. FR and IT ("en_FR", "en_IT") write the US form.
INSTANTIATE_TEST_SUITE_P(
    EachForm, TypedInCountryTest,
    ::testing::Values(TypedInCountryCase{"DE", "DE", "€", "2.500,5", "2500.5"},
                      TypedInCountryCase{"DE_Ungrouped", "DE", "€", "2500,5", "2500.5"},
                      TypedInCountryCase{"DE_Misplaced", "DE", "€", "2500.5", nullptr, asDE},
                      TypedInCountryCase{"DE_MisplacedShort", "DE", "€", "12.5", nullptr, asDE},
                      TypedInCountryCase{"DE_OtherForm", "DE", "€", "2,500.5", nullptr, asDE},
                      TypedInCountryCase{"DE_TwoDecimalMarks", "DE", "€", "2,500,5", nullptr, asDE},
                      TypedInCountryCase{"DE_Apostrophe", "DE", "€", "2'500,5", "2500.5"},
                      TypedInCountryCase{"NL", "NL", "€", "125.000,75", "125000.75"},
                      TypedInCountryCase{"NL_Misplaced", "NL", "€", "2500.50", nullptr, asDE},
                      TypedInCountryCase{"NL_OtherForm", "NL", "€", "2,500.50", nullptr, asDE},
                      TypedInCountryCase{"NL_TwoDecimalMarks", "NL", "€", "2.500,5,0", nullptr, asDE},
                      TypedInCountryCase{"NL_Apostrophe", "NL", "€", "2'500", "2500"},
                      TypedInCountryCase{"FR", "FR", "€", "2,500.5", "2500.5"},
                      TypedInCountryCase{"FR_Misplaced", "FR", "€", "2500,5", nullptr, asUS},
                      TypedInCountryCase{"FR_OtherForm", "FR", "€", "2 500,5", nullptr, asUS},
                      TypedInCountryCase{"FR_TwoDecimalMarks", "FR", "€", "2.500.5", nullptr, asUS},
                      TypedInCountryCase{"FR_Apostrophe", "FR", "€", "2'500.5", "2500.5"},
                      TypedInCountryCase{"IT", "IT", "€", "12,500", "12500"},
                      TypedInCountryCase{"IT_Misplaced", "IT", "€", "12,50", nullptr, asUS},
                      TypedInCountryCase{"IT_OtherForm", "IT", "€", "2.500,5", nullptr, asUS},
                      TypedInCountryCase{"IT_TwoDecimalMarks", "IT", "€", "2.5.0", nullptr, asUS},
                      TypedInCountryCase{"IT_Apostrophe", "IT", "€", "12'500", "12500"},
                      TypedInCountryCase{"CH", "CH", "CHF", "2’500.5", "2500.5"},
                      TypedInCountryCase{"CH_Misplaced", "CH", "CHF", "25’00.5", nullptr, asCH},
                      TypedInCountryCase{"CH_OtherForm", "CH", "CHF", "2.500,5", nullptr, asCH},
                      TypedInCountryCase{"CH_TwoDecimalMarks", "CH", "CHF", "2’500.5.5", nullptr, asCH},
                      TypedInCountryCase{"CH_Apostrophe", "CH", "CHF", "2'500.5", "2500.5"},
                      // A comma is neither of the CH form's marks: "12,500" may mean twelve and a half.
                      TypedInCountryCase{"CH_Comma", "CH", "CHF", "12,500", nullptr, asCH},
                      TypedInCountryCase{"CH_Commas", "CH", "CHF", "1,000,000", nullptr, asCH},
                      TypedInCountryCase{"CH_CommaGrouping", "CH", "CHF", "2,500.5", nullptr, asCH},
                      TypedInCountryCase{"ZA", "ZA", "R", "2 500,5", "2500.5"},
                      TypedInCountryCase{"ZA_Misplaced", "ZA", "R", "25 00,5", nullptr, asSpaced},
                      TypedInCountryCase{"ZA_OtherForm", "ZA", "R", "2,500.5", nullptr, asSpaced},
                      TypedInCountryCase{"ZA_TwoDecimalMarks", "ZA", "R", "2 500,5,5", nullptr, asSpaced},
                      TypedInCountryCase{"ZA_Apostrophe", "ZA", "R", "2'500,5", "2500.5"},
                      TypedInCountryCase{"SE", "SE", "kr", "125\u00A0000", "125000"},
                      TypedInCountryCase{"SE_Misplaced", "SE", "kr", "12 50", nullptr, asSpaced},
                      TypedInCountryCase{"SE_OtherForm", "SE", "kr", "2,500.5", nullptr, asSpaced},
                      // Where the form groups with a blank, a point is neither of its marks: "2.500" may
                      // mean two and a half.
                      TypedInCountryCase{"SE_PointGrouping", "SE", "kr", "2.500,5", nullptr, asSpaced},
                      TypedInCountryCase{"SE_PointWhole", "SE", "kr", "2.500", nullptr, asSpaced},
                      TypedInCountryCase{"SE_Points", "SE", "kr", "1.000.000", nullptr, asSpaced},
                      TypedInCountryCase{"ZA_Point", "ZA", "R", "12.500", nullptr, asSpaced},
                      TypedInCountryCase{"SE_TwoDecimalMarks", "SE", "kr", "2,500,5", nullptr, asSpaced},
                      TypedInCountryCase{"SE_Apostrophe", "SE", "kr", "2'500", "2500"},
                      TypedInCountryCase{"IN", "IN", "₹", "1,50,000", "150000"},
                      TypedInCountryCase{"IN_Misplaced", "IN", "₹", "2500,5", nullptr, asUS},
                      TypedInCountryCase{"IN_MisplacedPair", "IN", "₹", "25,00", nullptr, asUS},
                      TypedInCountryCase{"IN_MisplacedEach", "IN", "₹", "2,5,0,0", nullptr, asUS},
                      TypedInCountryCase{"IN_OtherForm", "IN", "₹", "150,000", nullptr, asUS},
                      TypedInCountryCase{"IN_TwoDecimalMarks", "IN", "₹", "2.500.5", nullptr, asUS},
                      TypedInCountryCase{"IN_Apostrophe", "IN", "₹", "1'50'000", "150000"},
                      TypedInCountryCase{"US", "US", "$", "150,000.25", "150000.25"},
                      TypedInCountryCase{"US_Misplaced", "US", "$", "2500,5", nullptr, asUS},
                      TypedInCountryCase{"US_OtherForm", "US", "$", "2.500,5", nullptr, asUS},
                      TypedInCountryCase{"US_TwoDecimalMarks", "US", "$", "2,500.5.5", nullptr, asUS},
                      TypedInCountryCase{"US_Apostrophe", "US", "$", "2'500.5", "2500.5"},
                      // An Arabic device of a DE issuer: Arabic-Indic digits, the Arabic separators standing
                      // for the country's own, and the refusal in Arabic.
                      TypedInCountryCase{"ArabicDeviceDE", "DE", "€", "٢٬٥٠٠٫٥", "2500.5", nullptr, "ar",
                                         "ar_SA"},
                      TypedInCountryCase{"ArabicDeviceDE_Misplaced", "DE", "€", "٢٥٠٠٬٥", nullptr,
                                         "أدخل المبلغ بالشكل 2.500,5", "ar", "ar_SA"},
                      TypedInCountryCase{"ArabicDeviceDE_OtherForm", "DE", "€", "٢,٥٠٠.٥", nullptr,
                                         "أدخل المبلغ بالشكل 2.500,5", "ar", "ar_SA"},
                      TypedInCountryCase{"ArabicDeviceDE_TwoDecimalMarks", "DE", "€", "٢٫٥٠٠٫٥", nullptr,
                                         "أدخل المبلغ بالشكل 2.500,5", "ar", "ar_SA"},
                      TypedInCountryCase{"ArabicDeviceDE_Apostrophe", "DE", "€", "٢'٥٠٠٫٥", "2500.5", nullptr,
                                         "ar", "ar_SA"},
                      // No form writes a zero before a grouping mark: "0.500" is no DE 500, in any digits.
                      TypedInCountryCase{"DE_ZeroGroup", "DE", "€", "0.500", nullptr, asDE},
                      TypedInCountryCase{"DE_ZerosGroup", "DE", "€", "00.500", nullptr, asDE},
                      TypedInCountryCase{"DE_ZeroGroupFraction", "DE", "€", "0.500,5", nullptr, asDE},
                      TypedInCountryCase{"US_ZeroGroup", "US", "$", "0,500", nullptr, asUS},
                      TypedInCountryCase{"FR_ZeroGroup", "FR", "€", "0,500", nullptr, asUS},
                      TypedInCountryCase{"JP_ZeroGroup", "JP", "¥", "0,500", nullptr, asUS},
                      TypedInCountryCase{"IN_ZeroGroup", "IN", "₹", "0,500", nullptr, asUS},
                      TypedInCountryCase{"IN_ZeroGroupOfTwo", "IN", "₹", "0,50,000", nullptr, asUS},
                      TypedInCountryCase{"CH_ZeroGroup", "CH", "CHF", "0’500", nullptr, asCH},
                      TypedInCountryCase{"CH_ZeroGroupApostrophe", "CH", "CHF", "0'500", nullptr, asCH},
                      TypedInCountryCase{"SE_ZeroGroup", "SE", "kr", "0 500", nullptr, asSpaced},
                      TypedInCountryCase{"ZA_ZeroGroup", "ZA", "R", "0 500", nullptr, asSpaced},
                      TypedInCountryCase{"ArabicDeviceDE_ZeroGroup", "DE", "€", "٠٬٥٠٠", nullptr,
                                         "أدخل المبلغ بالشكل 2.500,5", "ar", "ar_SA"},
                      TypedInCountryCase{"PersianDeviceIN_ZeroGroup", "IN", "₹", "۰٬۵۰٬۰۰۰", nullptr,
                                         "Enter the amount as 2,500.5", "en", "fa_IR"},
                      // Nor a leading zero before a first group of other digits.
                      TypedInCountryCase{"DE_LeadingZero", "DE", "€", "01.500", nullptr, asDE},
                      TypedInCountryCase{"DE_LeadingZeroFraction", "DE", "€", "01.500,5", nullptr, asDE},
                      TypedInCountryCase{"US_LeadingZero", "US", "$", "01,500", nullptr, asUS},
                      TypedInCountryCase{"IN_LeadingZero", "IN", "₹", "01,50,000", nullptr, asUS},
                      TypedInCountryCase{"CH_LeadingZero", "CH", "CHF", "01’500", nullptr, asCH},
                      TypedInCountryCase{"SE_LeadingZero", "SE", "kr", "01 500", nullptr, asSpaced},
                      // More than three decimals, in the form: the only text told so.
                      TypedInCountryCase{"DE_FourDecimals", "DE", "€", "2.500,1234", nullptr,
                                         "Enter at most three decimals"},
                      TypedInCountryCase{"IN_FourDecimals", "IN", "₹", "2,500.1234", nullptr,
                                         "Enter at most three decimals"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace limitstest
