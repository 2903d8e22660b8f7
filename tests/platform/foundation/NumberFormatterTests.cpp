/*
 * Checks how NumberFormatter writes and reads numbers for each locale. Decimal style groups as the
 * locale does, including en_IN's two-digit groups, and the fraction-digit and currency settings
 * change the output. number reads only whole text, while decimalNumber reads text strictly in the
 * locale's grouping and decimal marks and returns an exact decimal string. The decimal helper
 * builds the formatter that most cases share.
 */
#include "foundation/NumberFormatter.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using foundation::Locale;
using foundation::NumberFormatter;

// Builds a decimal-style formatter for the given locale identifier; callers tune the digit
// settings on their own copy.
NumberFormatter decimal(const std::string& locale) {
    NumberFormatter formatter;
    formatter.setNumberStyle(NumberFormatter::Style::decimal);
    formatter.setLocale(Locale(locale));
    return formatter;
}

TEST(NumberFormatter, DecimalStyleGroupsAsTheLocaleDoes) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* locale;
        double number;
        const char* expected;
    };
    // en_IN groups the last three digits and then pairs, so 150000 writes as 1,50,000; in en_US,
    // 1234.5678 rounds to three fraction digits.
    const Case cases[] = {
        {"en_IN", 150000, "1,50,000"}, {"en_IN", 12345678.5, "1,23,45,678.5"}, {"en_IN", 999, "999"},
        {"en_US", 150000, "150,000"},  {"en_US", 1234.5678, "1,234.568"},      {"en_US", -1500, "-1,500"},
        {"en_IN", 0.125, "0.125"},     {"en_IN", 1000.5, "1,000.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimal(c.locale).string(c.number), c.expected) << c.locale << " " << c.number;
    }
}

TEST(NumberFormatter, FractionDigitsGroupingAndCurrency) {
    ui::testing::TestEnvironment env;
    NumberFormatter formatter = decimal("en_IN");
    formatter.setMinimumFractionDigits(2);
    formatter.setMaximumFractionDigits(2);
    EXPECT_EQ(formatter.string(150000), "1,50,000.00");
    formatter.setUsesGroupingSeparator(false);
    // With grouping off and two fraction digits, 150000.456 rounds to 150000.46.
    EXPECT_EQ(formatter.string(150000.456), "150000.46");

    NumberFormatter currency;
    currency.setNumberStyle(NumberFormatter::Style::currency);
    currency.setLocale(Locale("en_IN"));
    currency.setCurrencySymbol("$");
    // The given symbol replaces the locale's own, while en_IN grouping and two fraction digits
    // stay.
    EXPECT_EQ(currency.string(150000), "$1,50,000.00");

    NumberFormatter plain;
    plain.setLocale(Locale("en_US"));
    // With no style set, the number rounds to the whole number 1235.
    EXPECT_EQ(plain.string(1234.6), "1235");
}

TEST(NumberFormatter, ReadsOnlyWholeNumbersInItsFormat) {
    ui::testing::TestEnvironment env;
    const NumberFormatter formatter = decimal("en_IN");
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1,50,000", 150000.0}, {"1500.25", 1500.25},  {"12abc", std::nullopt},
        {"", std::nullopt},     {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        // "1500.25" is read even though it has no grouping, while the trailing letters make
        // "12abc" unreadable.
        EXPECT_EQ(formatter.number(c.text), c.expected) << c.text;
    }
}

} // namespace

namespace {

// Read strictly in the locale's form and given back exactly as written, never through a double.
TEST(NumberFormatter, ReadsADecimalStrictlyInItsFormAndExactly) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* locale;
        const char* text;
        std::optional<std::string> expected;
    };
    // In en_DE the dot groups and the comma marks decimals, so "2500.5" and "12.5" fail. en_IN
    // takes "1,50,000" but rejects "150,000", "2500,5" and "25,00". en_SE reads "2 500,5" but not
    // "25 00,5". Arabic-Indic digits read as Latin ones, and results drop trailing fraction zeros,
    // so "0.00" becomes "0" and "00,500" becomes "0.5".
    const Case cases[] = {
        {"en_DE", "2.500,5", "2500.5"},
        {"en_DE", "2500,50", "2500.5"},
        {"en_DE", "2500.5", std::nullopt},
        {"en_DE", "12.5", std::nullopt},
        {"en_DE", "2.500,5,5", std::nullopt},
        {"en_IN", "1,50,000", "150000"},
        {"en_IN", "2500,5", std::nullopt},
        {"en_IN", "25,00", std::nullopt},
        {"en_IN", "150,000", std::nullopt},
        {"en_US", "150,000", "150000"},
        {"en_US", "123,456,789,012,345,678,901,234.5", "123456789012345678901234.5"},
        {"en_US", "0.00", "0"},
        {"en_CH", "2'500.5", "2500.5"},
        {"en_CH", "2’500.5", "2500.5"},
        {"en_SE", "2 500,5", "2500.5"},
        {"en_SE", "25 00,5", std::nullopt},
        // No formatter writes zeros before a grouping mark; before the decimal mark they stay.
        {"en_DE", "0.500", std::nullopt},
        {"en_DE", "00.500", std::nullopt},
        {"en_DE", "0.000,5", std::nullopt},
        {"en_US", "-0,500", std::nullopt},
        {"en_US", "٠,٥٠٠", std::nullopt},
        {"en_IN", "0,50,000", std::nullopt},
        {"en_CH", "0’500", std::nullopt},
        {"en_SE", "0 500", std::nullopt},
        // Nor a leading zero before a first group of other digits.
        {"en_DE", "01.500", std::nullopt},
        {"en_DE", "010.500,5", std::nullopt},
        {"en_US", "-01,500", std::nullopt},
        {"en_US", "٠١,٥٠٠", std::nullopt},
        {"en_IN", "01,50,000", std::nullopt},
        {"en_CH", "01’500", std::nullopt},
        {"en_DE", "0,5", "0.5"},
        {"en_DE", "00,500", "0.5"},
        {"en_US", "0.5", "0.5"},
        {"en_US", "٠.٥", "0.5"},
        {"en_US", "-0.5", "-0.5"},
        {"en_US", "10,500", "10500"},
        {"en_US", "0", "0"},
        {"en_US", "00", "0"},
        {"en_US", "NaN", std::nullopt},
        {"en_US", "", std::nullopt},
    };
    for (const auto& c : cases) {
        NumberFormatter formatter = decimal(c.locale);
        formatter.setMaximumFractionDigits(3);
        // Each case gets a fresh formatter for its locale, with at most three fraction digits.
        EXPECT_EQ(formatter.decimalNumber(c.text), c.expected) << c.locale << " " << c.text;
    }
}

TEST(NumberFormatter, TellsTheSymbolsItWritesWith) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* locale;
        const char* grouping;
        const char* decimal;
    };
    for (const auto& c :
         {Case{"en_US", ",", "."}, Case{"en_IN", ",", "."}, Case{"en_DE", ".", ","}, Case{"en_CH", "’", "."},
          Case{"en_SE", "\u00A0", ","}, Case{"en_ZA", "\u00A0", ","}}) {
        const auto formatter = decimal(c.locale);
        EXPECT_EQ(formatter.groupingSeparator(), c.grouping) << c.locale;
        EXPECT_EQ(formatter.decimalSeparator(), c.decimal) << c.locale;
    }
}

} // namespace
