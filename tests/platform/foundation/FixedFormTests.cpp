/*
 * Checks that fixedFormDateFormatter writes and reads dates with Latin digits under any current
 * locale and in the current time zone, while a plain DateFormatter keeps the device locale's own
 * digits.
 */
#include "foundation/FixedForm.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using foundation::Date;
using foundation::DateFormatter;
using foundation::Locale;

// 15 August 1990, noon UTC.
const Date fixedFormDay(650721600);

TEST(FixedForm, DatesAreWrittenAndReadInLatinDigitsWhateverTheDeviceWrites) {
    for (const char* device :
         {"ar_SA", "ar_EG", "fa_IR", "hi_IN@numbers=deva", "th_TH@numbers=thai", "en_US"}) {
        ui::testing::TestEnvironment env;
        Locale::setCurrent(Locale(device));
        const auto formatter = foundation::fixedFormDateFormatter("dd/MM/yyyy");
        EXPECT_EQ(formatter.string(fixedFormDay), "15/08/1990") << device;
        // Reading the day back gives 650678400, which is 43200 seconds before the noon held in
        // fixedFormDay.
        EXPECT_EQ(formatter.date("15/08/1990"), Date(650678400)) << device;
    }
}

TEST(FixedForm, TheDeviceLocaleKeepsItsDigitsForWhatIsShown) {
    ui::testing::TestEnvironment env;
    Locale::setCurrent(Locale("hi_IN@numbers=deva"));
    EXPECT_EQ(Locale::current().identifier(), "hi_IN@numbers=deva");
    EXPECT_EQ(Locale::current().languageCode(), "hi");
    DateFormatter shown;
    shown.setDateFormat("dd/MM/yyyy");
    EXPECT_EQ(shown.string(fixedFormDay), "१५/०८/१९९०");
}

TEST(FixedForm, ThePickedDayStaysTheDeviceZonesDay) {
    ui::testing::TestEnvironment env;
    foundation::TimeZone::setCurrent(foundation::TimeZone::fromSecondsFromGMT(14 * 3600));
    // 650764800 - 3600 is 23:00 UTC on 15 August; fourteen hours ahead that is 13:00 on the 16th,
    // so the day written is the zone's and not UTC's.
    EXPECT_EQ(foundation::fixedFormDateFormatter("yyyy-MM-dd").string(Date(650764800 - 3600)), "1990-08-16");
}

} // namespace
