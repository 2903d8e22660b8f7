/*
 * Tests sampleTransactionDetails, which returns seven fixed name and value rows for a transaction.
 * The fee row is built from the currency symbol in force at the time of the call, and each call
 * returns a list of its own that callers may change freely.
 */
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/TransactionDetailModel.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using quelvarin::sampleTransactionDetails;
using quelvarin::TransactionDetailModel;

TEST(TransactionDetailModel, TheSampleRowsAreTheSevenFixedLines) {
    ui::testing::TestEnvironment env;
    quelvarin::currencySymbol() = "₹";
    const std::vector<TransactionDetailModel> expected{
        {"Toll fee", "\u20B9 100.00"},
        {"Vehicle Number", sampleTransactionDetails()[1].value},
        {"Toll Plaza location", "Porur, Chennai"},
        {"Lane Number", "BT3"},
        {"Journey Type", "Return"},
        {"Transaction Date & Time", "08/03/1023 11:59 PM"},
        {"Transaction ID", "#122324343"},
    };
    EXPECT_EQ(sampleTransactionDetails(), expected);
    for (const auto& row : sampleTransactionDetails()) {
        // Every name is present and non-empty, so a table showing these rows has no blank labels.
        ASSERT_TRUE(row.name);
        EXPECT_FALSE(row.name->empty());
    }
    // The plate is a short upper-case alphanumeric text.
    const auto plate = sampleTransactionDetails()[1].value;
    EXPECT_FALSE(plate.empty());
    EXPECT_LE(plate.size(), 12U);
    for (const char c : plate) {
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) ||
                    std::isdigit(static_cast<unsigned char>(c)))
            << plate;
    }
}

TEST(TransactionDetailModel, TheFeeIsInTheIssuersCurrency) {
    ui::testing::TestEnvironment env;
    quelvarin::currencySymbol() = "€";
    // The fee is the symbol, a space and "100.00", using whatever symbol was set before the call.
    EXPECT_EQ(sampleTransactionDetails()[0].value, "€ 100.00");
}

TEST(TransactionDetailModel, EachCallGivesAListOfItsOwn) {
    ui::testing::TestEnvironment env;
    quelvarin::currencySymbol() = "₹";
    auto first = sampleTransactionDetails();
    const auto second = sampleTransactionDetails();
    ASSERT_EQ(first, second);
    first[0].value = "changed";
    first[3].name.reset();
    // Changing a value and dropping a name in one returned list leaves the next call's list equal
    // to the earlier copy.
    EXPECT_EQ(sampleTransactionDetails(), second);
    EXPECT_EQ(second[0].value, "\u20B9 100.00");
}

} // namespace
