/*
 * Tests Calendar's conversions between instants and date components in a fixed time zone: reading
 * components, building dates where out-of-range months, days and minutes carry into the
 * neighbouring units, adding calendar units, and finding the start of a day. The utcDay helper
 * builds expected instants through the calendar itself in UTC, and Date::now follows the test
 * environment's clock.
 */
#include "foundation/Calendar.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using foundation::Calendar;
using foundation::CalendarComponent;
using foundation::Date;
using foundation::DateComponents;
using foundation::TimeZone;

// Midnight UTC of a day, from the calendar itself (UTC has no offsets to confuse the check).
Date utcDay(int year, int month, int day, int hour = 0, int minute = 0) {
    return *Calendar(TimeZone::utc()).date(DateComponents{year, month, day, hour, minute, 0});
}

TEST(Calendar, ComponentsOfADate) {
    ui::testing::TestEnvironment env;
    const Date date(1710513000.0); // 2024-03-15 14:30 UTC
    EXPECT_EQ(
        Calendar(TimeZone::utc()).dateComponents({CalendarComponent::year, CalendarComponent::month}, date),
        (DateComponents{2024, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    const Calendar east(TimeZone::fromSecondsFromGMT(10 * 3600));
    // At UTC+10, 14:30 UTC on the 15th is 00:30 on the 16th, so day reads 16 and hour reads 0.
    EXPECT_EQ(east.component(CalendarComponent::day, date), 16);
    EXPECT_EQ(east.component(CalendarComponent::hour, date), 0);
    // The test environment starts the current calendar in UTC.
    EXPECT_EQ(Calendar::current().timeZone(), TimeZone::utc());
}

TEST(Calendar, DateFromComponentsCarriesOutOfRangeValues) {
    ui::testing::TestEnvironment env;
    const Calendar calendar(TimeZone::utc());
    struct Case {
        DateComponents components;
        Date expected;
    };
    // For example, month -2 of 2024 lies two months before January, which is October 2023, and
    // minute 75 carries one hour, giving 01:15.
    const Case cases[] = {
        // Month 0 and below run back into earlier years.
        {{2024, 0, 1}, utcDay(2023, 12, 1)},
        {{2024, -2, 1}, utcDay(2023, 10, 1)},
        {{2024, -12, 1}, utcDay(2022, 12, 1)},
        {{2024, 14, 1}, utcDay(2025, 2, 1)},
        // Day 0 is the last day of the month before.
        {{2024, 3, 0}, utcDay(2024, 2, 29)},
        {{2024, 1, 0}, utcDay(2023, 12, 31)},
        {{2023, 3, 0}, utcDay(2023, 2, 28)},
        {{2024, 3, 1, 0, 75}, utcDay(2024, 3, 1, 1, 15)},
        // Missing fields take their smallest value.
        {{2024, std::nullopt, std::nullopt}, utcDay(2024, 1, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar.date(c.components), c.expected)
            << c.components.year.value_or(0) << "-" << c.components.month.value_or(0) << "-"
            << c.components.day.value_or(0);
    }
}

TEST(Calendar, MonthArithmeticOfTheTransactionFilter) {
    ui::testing::TestEnvironment env;
    // A half-hour offset checks that month arithmetic happens in local time, not in UTC.
    const Calendar calendar(TimeZone::fromSecondsFromGMT(5 * 3600 + 1800));
    const Date date = *calendar.date({2024, 3, 15, 14, 30});
    const auto monthStart = [&](int monthsBefore) {
        const auto parts = calendar.dateComponents({CalendarComponent::year, CalendarComponent::month}, date);
        // Months before or after are reached by subtracting from the month and letting date()
        // carry the overflow: March minus 3 is month 0, which becomes December 2023.
        return calendar.date({parts.year, *parts.month - monthsBefore, 1});
    };
    EXPECT_EQ(monthStart(0), calendar.date({2024, 3, 1}));
    EXPECT_EQ(monthStart(3), calendar.date({2023, 12, 1}));
    EXPECT_EQ(monthStart(-1), calendar.date({2024, 4, 1}));
    const auto parts = calendar.dateComponents({CalendarComponent::year, CalendarComponent::month}, date);
    // Day 0 of March is the last day of February, the 29th in the leap year 2024.
    EXPECT_EQ(calendar.date({parts.year, parts.month, 0}), calendar.date({2024, 2, 29}));
}

TEST(Calendar, AddingKeepsTheDayWhereTheMonthHasIt) {
    ui::testing::TestEnvironment env;
    const Calendar calendar(TimeZone::utc());
    // January 31 plus one month clamps to February 29 because February has no 31st.
    EXPECT_EQ(calendar.date(CalendarComponent::month, 1, utcDay(2024, 1, 31)), utcDay(2024, 2, 29));
    EXPECT_EQ(calendar.date(CalendarComponent::month, -3, utcDay(2024, 1, 15)), utcDay(2023, 10, 15));
    EXPECT_EQ(calendar.date(CalendarComponent::day, 1, utcDay(2024, 2, 28)), utcDay(2024, 2, 29));
    // A fraction of a second survives the step.
    const Date fractional = utcDay(2024, 1, 1).addingTimeInterval(0.25);
    EXPECT_DOUBLE_EQ(
        calendar.date(CalendarComponent::year, 1, fractional)->timeIntervalSince(utcDay(2025, 1, 1)), 0.25);
}

TEST(Calendar, StartOfDayIsLocalMidnight) {
    ui::testing::TestEnvironment env;
    const Date moment(1710513000.5); // 2024-03-15 14:30:00.5 UTC
    EXPECT_EQ(Calendar(TimeZone::utc()).startOfDay(moment), utcDay(2024, 3, 15));
    const Calendar west(TimeZone::fromSecondsFromGMT(-16 * 3600));
    // At UTC-16, 14:30 UTC is 22:30 on the day before, whose local midnight is 16:00 UTC on the
    // 14th.
    EXPECT_EQ(west.startOfDay(moment), utcDay(2024, 3, 14, 16));
}

TEST(Calendar, NowReadsTheRunLoopClock) {
    ui::testing::TestEnvironment env;
    const Date before = Date::now();
    env.advance(90);
    // Date::now follows the environment's clock rather than the system time, so advancing by 90
    // moves it by exactly 90 seconds.
    EXPECT_EQ(Date::now().timeIntervalSince(before), 90);
    EXPECT_EQ(before.timeIntervalSince1970(), env.clock().now() - 90);
}

} // namespace
