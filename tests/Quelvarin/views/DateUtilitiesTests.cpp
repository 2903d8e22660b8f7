/*
 * Checks two month helpers in the local calendar. startOfMonth(date, n) gives the first day of the
 * month n months before the date, at midnight; n defaults to 0, and a negative n moves forward.
 * endOfPreviousMonth gives the start of the last day of the month before.
 */
#include "Quelvarin/views/DateUtilities.h"
#include "foundation/Calendar.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;
using foundation::DateComponents;

// Hour and minute default to 0, so a bare date is that day's local midnight.
foundation::Date local(int year, int month, int day, int hour = 0, int minute = 0) {
    return *foundation::Calendar::current().date(DateComponents{year, month, day, hour, minute, 0});
}

TEST(DateUtilities, MonthsOfMidMarchTwentyTwentyFour) {
    ui::testing::TestEnvironment env;
    const auto date = local(2024, 3, 15, 14, 30);
    EXPECT_EQ(startOfMonth(date), local(2024, 3, 1));
    EXPECT_EQ(startOfMonth(date, 0), local(2024, 3, 1));
    EXPECT_EQ(startOfMonth(date, 3), local(2023, 12, 1));
    // Fifteen months before March 2024 is December 2022.
    EXPECT_EQ(startOfMonth(date, 15), local(2022, 12, 1));
    EXPECT_EQ(startOfMonth(date, -1), local(2024, 4, 1));
    EXPECT_EQ(endOfPreviousMonth(date), local(2024, 2, 29)) << "the day's start, not its last instant";
}

TEST(DateUtilities, TheMonthBeforeJanuaryIsLastDecember) {
    ui::testing::TestEnvironment env;
    for (int day : {1, 15, 31}) {
        // The days 1, 15 and 31, each at 23:59, all land on December of the previous year.
        EXPECT_EQ(endOfPreviousMonth(local(2025, 1, day, 23, 59)), local(2024, 12, 31));
        EXPECT_EQ(startOfMonth(local(2025, 1, day, 23, 59), 1), local(2024, 12, 1));
    }
    EXPECT_EQ(endOfPreviousMonth(local(2023, 3, 1)), local(2023, 2, 28));
}

} // namespace
