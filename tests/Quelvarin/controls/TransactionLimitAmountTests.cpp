/*
 * Tests LimitAmount, which turns a number into text shown as the currency symbol, a space and the
 * country's grouping, and turns field text back into a plain amount or a Refusal. Each test sets a
 * fresh TestEnvironment first, then sets the global countryCode() and currencySymbol(), and only
 * then makes a LimitAmount, because the object keeps the country it was made under. Where a test
 * sets neither, the cases show the environment's defaults as IN grouping and the "$" symbol.
 */
#include "Quelvarin/controls/LimitAmount.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace {

using quelvarin::LimitAmount;

struct LimitAmountFormatCase {
    const char* country;
    const char* currency;
    double amount;
    // The exact text expected from displayText.
    const char* shown;
};

TEST(TransactionLimitAmount, WritesTheCurrencyASpaceAndTheCountrysGrouping) {
    const LimitAmountFormatCase cases[] = {
        {"IN", "$", 150000, "$ 1,50,000"},
        {"US", "$", 150000, "$ 150,000"},
        {"IN", "Rs", 1000000, "Rs 10,00,000"},
        {"US", "Rs", 1000000, "Rs 1,000,000"},
        {"IN", "AED", 2500.75, "AED 2,500.75"},
        {"US", "AED", 999, "AED 999"},
        {"IN", "₹", 0, "₹ 0"},
    };
    for (const auto& formatCase : cases) {
        // A new environment for each case, made before the country and currency are set for that
        // case.
        ui::testing::TestEnvironment env;
        quelvarin::countryCode() = formatCase.country;
        quelvarin::currencySymbol() = formatCase.currency;
        // The LimitAmount is built after both assignments, so it reads this case's country and
        // currency.
        EXPECT_EQ(LimitAmount().displayText(formatCase.amount), formatCase.shown)
            << formatCase.country << " " << formatCase.currency << " " << formatCase.amount;
    }
}

TEST(TransactionLimitAmount, KeepsTheCountryItWasMadeIn) {
    ui::testing::TestEnvironment env;
    quelvarin::countryCode() = "US";
    // Made while the country is US; the later switch to IN must not change its grouping.
    const LimitAmount amounts;
    quelvarin::countryCode() = "IN";
    EXPECT_EQ(amounts.displayText(150000), "$ 150,000");
}

TEST(TransactionLimitAmount, StoredLimitsThatAreNoNumberShowNoAmountAndQuickAmountsMustBeWhole) {
    ui::testing::TestEnvironment env;
    const LimitAmount amounts;
    // No country is set, so the default IN grouping applies; 20000 has no second group, so "$
    // 20,000" is the same in IN and US.
    EXPECT_EQ(amounts.storedAmountText("20000"), "$ 20,000");
    EXPECT_EQ(amounts.storedAmountText("2500.75"), "$ 2,500.75");
    // A stored value that is not a number gives no text at all.
    EXPECT_EQ(amounts.storedAmountText("unlimited"), std::nullopt);
    EXPECT_EQ(amounts.quickAmountText("1000"), "$ 1,000");
    // Surrounding blanks are ignored and Arabic-Indic digits read as 5000.
    EXPECT_EQ(amounts.quickAmountText(" ٥٠٠٠ "), "$ 5,000");
    EXPECT_EQ(amounts.quickAmountText("0"), "$ 0");
    // Never offered as another amount.
    EXPECT_EQ(amounts.quickAmountText("1000.50"), std::nullopt);
    EXPECT_EQ(amounts.quickAmountText("five"), std::nullopt);
    // Too many digits to represent gives nothing, not a rounded amount.
    EXPECT_EQ(amounts.quickAmountText("99999999999999999999999"), std::nullopt);
}

using Refusal = LimitAmount::Refusal;

struct LimitAmountEntryCase {
    const char* currency;
    const char* fieldText;
    // Either the plain amount expected to be sent or the reason it is refused.
    std::variant<std::string, Refusal> sent;
};

TEST(TransactionLimitAmount, SendsAPlainAmountWithoutTheCurrencyOrGroupingOrSaysWhyNot) {
    // Worked case: "$ 1,00,00,000.5" groups as IN does, three digits and then pairs, and is sent
    // as 10000000.5. "2,500.1230" is accepted because its trailing zero is dropped, leaving three
    // decimals, while "2500.1234" keeps four and is refused.
    const LimitAmountEntryCase cases[] = {
        {"$", "$ 1,500", "1500"},
        {"$", "$1500", "1500"},
        {"$", "  $ 2,500.75 \n", "2500.75"},
        {"$", "1500", "1500"},
        {"Rs", "Rs 1,50,000", "150000"},
        {"AED", "AED 25,000", "25000"},
        // Zero is a limit.
        {"$", "$ 0", "0"},
        {"$", "$ 0.00", "0"},
        {"$", "$ 00", "0"},
        // Zeros that change nothing are not sent, whether or not typing ended.
        {"$", "$ 007", "7"},
        {"$", "$ 2,500.50", "2500.5"},
        {"$", "$ 100", "100"},
        // The Arabic digits and decimal separator read as the Latin ones.
        {"$", "$ ١٢٠٠٫٥", "1200.5"},
        // The currency's letters are not mistaken for part of the amount, nor taken anywhere else.
        {"Rs", "s 1500", Refusal::notANumber},
        {"Rs", "1500 Rs", Refusal::notANumber},
        {"AED", "AED", Refusal::noAmount},
        {"$", "", Refusal::noAmount},
        {"$", "$ ", Refusal::noAmount},
        {"$", "$ twelve hundred", Refusal::notANumber},
        {"$", "$ 1.2.3", Refusal::notInForm},
        {"$", "$ -500", Refusal::notANumber},
        {"$", "$ 1e5", Refusal::notANumber},
        {"$", "$ .5", Refusal::notInForm},
        {"$", "$ 5.", Refusal::notInForm},
        // Grouping only where the country's form groups (IN: three, then every two).
        {"$", "$ 2500,5", Refusal::notInForm},
        {"$", "$ 25,00", Refusal::notInForm},
        {"$", "$ 150,000", Refusal::notInForm},
        {"$", "$ 1,00,00,000.5", "10000000.5"},
        // A zero stands before the decimal mark, never before a grouping mark.
        {"$", "$ 0.5", "0.5"},
        {"$", "$ 0,500", Refusal::notInForm},
        {"$", "$ 01,500", Refusal::notInForm},
        {"$", "$ 01,50,000", Refusal::notInForm},
        {"$", "$ 2,500.1230", "2500.123"},
        {"$", "$ 2500.1234", Refusal::tooManyDecimals},
        {"$", "$ 99999999999999999999999", Refusal::tooManyDigits},
    };
    for (const auto& entryCase : cases) {
        ui::testing::TestEnvironment env;
        quelvarin::currencySymbol() = entryCase.currency;
        // The variant comparison checks both which alternative is held and its value.
        EXPECT_EQ(LimitAmount().amountToSend(entryCase.fieldText), entryCase.sent)
            << entryCase.currency << " '" << entryCase.fieldText << "'";
    }
}

// Where the form groups with a blank, every blank a keyboard types groups, and so does the apostrophe.
TEST(TransactionLimitAmount, GroupsWithAnyBlankOrTheApostropheWhereTheFormGroupsWithABlank) {
    for (const char* country : {"SE", "ZA"}) {
        // These are an ordinary space, a no-break space, a narrow no-break space and the ASCII
        // apostrophe, each standing where "2 500,5" groups.
        for (const char* typed : {"2 500,5", "2\u00A0500,5", "2\u202F500,5", "2'500,5"}) {
            ui::testing::TestEnvironment env;
            quelvarin::countryCode() = country;
            EXPECT_EQ(LimitAmount().amountToSend(typed), (std::variant<std::string, Refusal>("2500.5")))
                << country << " '" << typed << "'";
        }
    }
}

TEST(TransactionLimitAmount, RewritesAnEnteredAmountAndLeavesTextThatIsNone) {
    ui::testing::TestEnvironment env;
    quelvarin::currencySymbol() = "AED";
    const LimitAmount amounts;
    EXPECT_EQ(amounts.reformatted("AED 12000"), "AED 12,000");
    // Under the default IN form, a blank is no grouping mark, so the text is left as it is.
    EXPECT_EQ(amounts.reformatted("AED 1 5 0 0"), std::nullopt) << "IN groups with no blank";
    EXPECT_EQ(amounts.reformatted("AED 1,500"), "AED 1,500");
    // Text already in the IN form comes back unchanged.
    EXPECT_EQ(amounts.reformatted("AED 1,00,000"), "AED 1,00,000");
    EXPECT_EQ(amounts.reformatted("AED pasted text"), std::nullopt);
}

} // namespace
