/*
 * Checks the raw string values of the model enumerations. expectRoundTrips reads an enumeration's
 * case table through rawValueTable and, for each case in table order, checks three things: that
 * rawValue gives the expected string, that fromRawValue turns that string back into the same case,
 * and that no string repeats. The other tests show that matching is exact and case-sensitive, and
 * which request flags the lock states send.
 */
#include "Quelvarin/models/AuthType.h"
#include "Quelvarin/models/CardHeaderType.h"
#include "Quelvarin/models/CardSectionType.h"
#include "Quelvarin/models/DesignType.h"
#include "Quelvarin/models/FieldType.h"
#include "Quelvarin/models/KeyBoardType.h"
#include "Quelvarin/models/LockUnlockFlagEnum.h"
#include "Quelvarin/models/ParameterType.h"
#include "Quelvarin/models/PreferrenceEnum.h"
#include "Quelvarin/models/RequiredType.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quelvarin;

// Every case reads back from its raw value, and no two cases share one.
template <class E>
void expectRoundTrips(const std::vector<std::string_view>& expectedRaw) {
    // A default value of E is passed only to choose the table for that enumeration.
    const auto table = rawValueTable(E{});
    // The count must match, so a case that has a raw value but is missing from the list here fails
    // the test, and so does an extra listed string.
    ASSERT_EQ(table.size(), expectedRaw.size());
    std::set<std::string_view> seen;
    for (std::size_t index = 0; index < table.size(); ++index) {
        const E value = table[index].value;
        // Strings are compared by index, so each list below must follow the table's order of
        // cases.
        EXPECT_EQ(rawValue(value), expectedRaw[index]);
        EXPECT_EQ(fromRawValue<E>(expectedRaw[index]), value) << expectedRaw[index];
        // insert gives false in second for a string already seen, so two cases sharing one raw
        // value fail the test.
        EXPECT_TRUE(seen.insert(expectedRaw[index]).second) << expectedRaw[index];
    }
}

TEST(Enumerations, EveryCaseRoundTripsThroughItsRawValue) {
    ui::testing::TestEnvironment env;
    expectRoundTrips<PreferrenceEnum>({"ALLOWED", "ALLOCATED", "NOTALLOWED", "BLOCKED", "LOCKED"});
    expectRoundTrips<CardSectionType>({"ATM", "POS", "CONTACTLESS", "INTERNATIONAL", "ECOM", "set_pin",
                                       "block_card", "card_settings", "none"});
    expectRoundTrips<CardHeaderType>(
        {"limit", "manage_card", "history", "transaction_detail", "raise_issue"});
    expectRoundTrips<FieldType>({"text", "list", "password", "toggle", "unknown", "date_picker",
                                 "country_picker", "dashed", "terms", "submitButton", "button"});
    expectRoundTrips<AuthType>({"OTP", "Biometric"});
    expectRoundTrips<DesignType>({"secondary", "primary", "border", "bottomline", "none"});
    expectRoundTrips<KeyBoardType>({"email", "number", "none"});
    expectRoundTrips<RequiredType>({"N", "Y"});
    expectRoundTrips<ParameterType>({"single", "group"});
}

TEST(Enumerations, RawValuesMatchExactlyAndCaseSensitively) {
    ui::testing::TestEnvironment env;
    // FieldType::lov's raw value is "list", so the case's own name is not accepted as a raw value.
    EXPECT_EQ(fromRawValue<FieldType>("list"), FieldType::lov);
    EXPECT_EQ(rawValue(FieldType::lov), "list");
    EXPECT_FALSE(fromRawValue<FieldType>("lov"));
    EXPECT_EQ(fromRawValue<CardSectionType>("set_pin"), CardSectionType::setPin);
    EXPECT_FALSE(fromRawValue<CardSectionType>("atm"));
    EXPECT_EQ(fromRawValue<AuthType>("OTP"), AuthType::otp);
    EXPECT_FALSE(fromRawValue<AuthType>("otp"));
    EXPECT_FALSE(fromRawValue<AuthType>("biometric"));
    EXPECT_FALSE(fromRawValue<RequiredType>("y"));
    EXPECT_FALSE(fromRawValue<CardHeaderType>("LIMIT"));
    EXPECT_FALSE(fromRawValue<DesignType>("primaryButton"));
    // The empty string matches no case.
    EXPECT_FALSE(fromRawValue<KeyBoardType>(""));
    EXPECT_FALSE(fromRawValue<PreferrenceEnum>("allowed"));
}

TEST(Enumerations, BlockRequestFlags) {
    ui::testing::TestEnvironment env;
    // requestFlag gives the short strings that a block request carries: "L", "UL" and "BL".
    EXPECT_EQ(requestFlag(LockUnlockFlagEnum::LOCK), "L");
    EXPECT_EQ(requestFlag(LockUnlockFlagEnum::UNLOCK), "UL");
    EXPECT_EQ(requestFlag(LockUnlockFlagEnum::BLOCK), "BL");
}

} // namespace
