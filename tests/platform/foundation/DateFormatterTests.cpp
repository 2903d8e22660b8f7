/*
 * Tests DateFormatter parsing and writing with patterns, locales and time zones. A formatter
 * starts from the current zone and locale that the test environment sets. setDateFormat, setLocale
 * and setTimeZone change how later date() and string() calls read and write, and the same object
 * can parse with one pattern and then write with another. The cases cover strict parsing, fields
 * missing from a pattern, zone rules across daylight-saving changes, localized templates and
 * two-digit years.
 */
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using foundation::Date;
using foundation::DateFormatter;
using foundation::Locale;
using foundation::TimeZone;

// Only the pattern and the locale are set; the zone stays the current one, which is UTC under the
// test environment unless a test changes it.
DateFormatter formatter(const std::string& pattern, const std::string& locale = "en_US") {
    DateFormatter made;
    made.setDateFormat(pattern);
    made.setLocale(Locale(locale));
    return made;
}

// Reads a text with one pattern and writes it with another, as the date-text reformatter does.
std::optional<std::string> reformat(const std::string& text, const std::string& from, const std::string& to) {
    DateFormatter reader = formatter(from);
    const auto date = reader.date(text);
    if (!date) {
        return std::nullopt;
    }
    reader.setDateFormat(to);
    // Writes in the same zone and locale the text was read with, so no offset shifts the fields.
    return reader.string(*date);
}

TEST(DateFormatter, ReformatsDateTextsAsTheReformatterNeeds) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        std::optional<std::string> expected;
    };
    // For example, "2027-75-31" fails because 75 is not a valid minute and "2027-08-32" because
    // January has no day 32, while a trailing "x" or a different layout fails rather than being
    // partly read.
    const Case cases[] = {
        // The middle field of "yyyy-mm-dd" is the minutes and travels through "mm" unchanged.
        {"2027-08-31", "yyyy-mm-dd", "mm/yy", "08/27"},
        {"2030-59-01", "yyyy-mm-dd", "mm/yy", "59/30"},
        {"2027-75-31", "yyyy-mm-dd", "mm/yy", std::nullopt},
        {"2027-08-32", "yyyy-mm-dd", "mm/yy", std::nullopt},
        {"2027-08-31x", "yyyy-mm-dd", "mm/yy", std::nullopt},
        {"31/08/2027", "yyyy-mm-dd", "mm/yy", std::nullopt},
        {"", "yyyy-mm-dd", "mm/yy", std::nullopt},
        // Month-based patterns.
        {"2024-02-29", "yyyy-MM-dd", "dd/MM/yyyy", "29/02/2024"},
        {"2023-02-29", "yyyy-MM-dd", "dd/MM/yyyy", std::nullopt},
        {"2024-13-01", "yyyy-MM-dd", "dd/MM/yyyy", std::nullopt},
        {"2024-03-05", "yyyy-MM-dd", "MMM d, yyyy", "Mar 5, 2024"},
        {"Nov 14, 2023", "MMM d, yyyy", "yyyy-MM-dd", "2023-11-14"},
        {"05/03/2024", "dd/MM/yyyy", "yyyy-MM-dd", "2024-03-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reformat(c.text, c.from, c.to), c.expected) << c.text << " " << c.from << " -> " << c.to;
    }
}

TEST(DateFormatter, FieldsMissingFromThePatternTakeTheirFirstValue) {
    ui::testing::TestEnvironment env;
    // "yyyy-mm-dd" leaves the month at January: the minutes are what the text gives.
    const auto date = formatter("yyyy-mm-dd").date("2027-08-31");
    ASSERT_TRUE(date);
    const auto components =
        foundation::Calendar(TimeZone::utc())
            .dateComponents({foundation::CalendarComponent::year, foundation::CalendarComponent::month,
                             foundation::CalendarComponent::day, foundation::CalendarComponent::hour,
                             foundation::CalendarComponent::minute},
                            *date);
    // Month 1 and hour 0 are the first values of fields the pattern lacks, and the minute field
    // holds the 08 from the text.
    EXPECT_EQ(components, (foundation::DateComponents{2027, 1, 31, 0, 8, std::nullopt}));
}

TEST(DateFormatter, WritesInTheFormattersZoneAndLocale) {
    ui::testing::TestEnvironment env;
    const Date november(1699999999.0);  // 2023-11-14 22:13:19 UTC
    const Date september(1693915200.0); // 2023-09-05 12:00:00 UTC
    struct Case {
        Date date;
        const char* pattern;
        const char* locale;
        int offset;
        const char* expected;
    };
    // At +05:30, 22:13 UTC becomes 03:43 on the next day; at -11:00 it is still the 14th, and at
    // +02:00 it is the 15th.
    const Case cases[] = {
        {november, "MMM dd-yyyy '-' hh:mm a", "en_US", 0, "Nov 14-2023 - 10:13 PM"},
        {november, "MMM dd-yyyy '-' hh:mm a", "en_US", 5 * 3600 + 1800, "Nov 15-2023 - 03:43 AM"},
        {november, "yyyy-MM-dd", "en_US", -11 * 3600, "2023-11-14"},
        {november, "yyyy-MM-dd", "en_GB", 2 * 3600, "2023-11-15"},
        // The locale data's own abbreviations and day periods, as they are.
        {september, "MMM d, yyyy", "en_US", 0, "Sep 5, 2023"},
        {september, "MMM d, yyyy", "en_GB", 0, "Sept 5, 2023"},
        {september, "hh:mm a", "en_GB", 0, "12:00 pm"},
    };
    for (const auto& c : cases) {
        DateFormatter made = formatter(c.pattern, c.locale);
        made.setTimeZone(TimeZone::fromSecondsFromGMT(c.offset));
        EXPECT_EQ(made.string(c.date), c.expected) << c.pattern << " " << c.locale << " " << c.offset;
    }
}

// A zone with daylight saving: each instant takes the offset in force then, on both sides of the
// spring and the autumn change.
TEST(DateFormatter, FollowsTheZonesRulesAtEachInstant) {
    ui::testing::TestEnvironment env;
    const auto losAngeles = TimeZone::named("America/Los_Angeles");
    ASSERT_TRUE(losAngeles);
    struct Case {
        double seconds;
        int offset;
        const char* expected;
    };
    const Case cases[] = {
        {1742011320, -7 * 3600, "Mar 14-2025 - 09:02 PM"}, // summer time
        {1730446200, -7 * 3600, "Nov 01-2024 - 12:30 AM"}, // still summer time on 1 November
        {1730622600, -7 * 3600, "Nov 03-2024 - 01:30 AM"}, // the first 01:30 of the autumn change
        {1730626200, -8 * 3600, "Nov 03-2024 - 01:30 AM"}, // the second, an hour later
        {1733041800, -8 * 3600, "Dec 01-2024 - 12:30 AM"}, // winter time
        {1741514340, -8 * 3600, "Mar 09-2025 - 01:59 AM"}, // the last minute before the spring change
        {1741514400, -7 * 3600, "Mar 09-2025 - 03:00 AM"}, // the first after it
    };
    DateFormatter made = formatter("MMM dd-yyyy '-' hh:mm a");
    made.setTimeZone(*losAngeles);
    for (const auto& c : cases) {
        // The offset is checked first, so a failure shows whether the zone rules or the formatting
        // went wrong.
        EXPECT_EQ(losAngeles->secondsFromGMT(Date(c.seconds)), c.offset) << c.expected;
        EXPECT_EQ(made.string(Date(c.seconds)), c.expected);
    }
    made.setDateFormat("yyyy-MM-dd HH:mm");
    // Reading text back applies the offset in force at that wall time: -7 hours on 1 November and
    // -8 on 1 December.
    EXPECT_EQ(made.date("2024-11-01 00:30"), Date(1730446200)) << "read back in summer time";
    EXPECT_EQ(made.date("2024-12-01 00:30"), Date(1733041800)) << "and in winter time";
    // Start of day uses the zone's local midnight; 1730444400 is 1800 seconds before the 00:30
    // instant.
    EXPECT_EQ(foundation::Calendar(*losAngeles).startOfDay(Date(1730446200)), Date(1730444400));
    EXPECT_EQ(losAngeles->identifier(), "America/Los_Angeles");
    EXPECT_FALSE(TimeZone::named("Mars/Olympus_Mons"));
}

TEST(DateFormatter, StartsWithTheDeviceZoneAndLocale) {
    ui::testing::TestEnvironment env;
    // Under a fresh test environment the current zone is UTC and the locale en_US, and a new
    // formatter takes both.
    EXPECT_EQ(DateFormatter().timeZone(), TimeZone::utc());
    EXPECT_EQ(DateFormatter().locale().identifier(), "en_US");
    TimeZone::setCurrent(TimeZone::fromSecondsFromGMT(3600));
    Locale::setCurrent(Locale("en_GB"));
    DateFormatter made;
    made.setDateFormat("HH:mm");
    // Date(0) is midnight UTC, and the current zone of +1 hour writes it as 01:00, so the
    // formatter takes the current zone when it is made.
    EXPECT_EQ(made.string(Date(0)), "01:00");
    EXPECT_EQ(made.locale().identifier(), "en_GB");
}

TEST(DateFormatter, LocalizedTemplateKeepsOnlyTheFields) {
    ui::testing::TestEnvironment env;
    DateFormatter made;
    made.setLocale(Locale("en_us"));
    // The template's spacing is not kept; the fields come back as the locale's own pattern, hh:mm
    // a.
    made.setLocalizedDateFormatFromTemplate("hh : mm a");
    EXPECT_EQ(made.dateFormat(), "hh:mm a");
    made.setTimeZone(TimeZone::utc());
    // 13:05 UTC writes as 01:05 PM with the twelve-hour fields.
    EXPECT_EQ(made.string(Date(13 * 3600 + 5 * 60)), "01:05 PM");
}

TEST(DateFormatter, TwoDigitYearsReadIntoTheSameCenturyEveryRun) {
    ui::testing::TestEnvironment env;
    DateFormatter made = formatter("dd/MM/yy");
    made.setTimeZone(TimeZone::utc());
    // The two digits 27 read as the year 2027, as writing the date back with four digits shows.
    const auto date = made.date("01/01/27");
    ASSERT_TRUE(date);
    made.setDateFormat("yyyy");
    EXPECT_EQ(made.string(*date), "2027");
}

} // namespace
