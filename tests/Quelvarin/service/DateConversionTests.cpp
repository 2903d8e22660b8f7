#include "Quelvarin/service/DateConversion.h"
#include "foundation/Locale.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(ConvertDateFormat, CarriesTheMiddleDigitsThroughTheMinutes) {
    ui::testing::TestEnvironment env;
    const struct {
        const char* format;
        const char* text;
        std::optional<std::string> result;
    } cases[] = {
        {"mm/yy", "2027-08-31", "08/27"},
        {"mm/yy", "2029-12-01", "12/29"},
        {"mm/yy", "2030-00-15", "00/30"},
        {"mm/yy", "2027-59-31", "59/27"},
        {"mmyy", "2027-08-31", "0827"},
        // The month field is not read: the middle digits never reach it.
        {"MM/yy", "2027-08-31", "01/27"},
        {"mm/yy", "2027-75-31", std::nullopt},
        {"mm/yy", "08/27", std::nullopt},
        {"mm/yy", "", std::nullopt},
        {"mm/yy", "2027-08-31T00:00", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quelvarin::convertDateFormat(c.format, c.text), c.result) << c.format << " " << c.text;
    }
}

// The card's expiry comes from the card service and goes back to it in "setPin": read and written
// the same on every device.
TEST(ConvertDateFormat, WritesLatinDigitsWhateverTheDeviceLocale) {
    for (const char* locale : {"ar_SA", "ar_EG", "fa_IR", "hi_IN@numbers=deva", "en_US"}) {
        ui::testing::TestEnvironment env;
        foundation::Locale::setCurrent(foundation::Locale(locale));
        EXPECT_EQ(quelvarin::convertDateFormat("mm/yy", "2027-08-31"), "08/27") << locale;
        EXPECT_EQ(quelvarin::convertDateFormat("mmyy", "2029-08-31"), "0829") << locale;
    }
}

// The card face's expiry is only shown: it is read as the service writes it and written in the
// device's digits.
TEST(ShownDateFormat, WritesTheDevicesDigits) {
    for (const auto& [locale, shown] :
         {std::pair{"ar_SA", "٠٨/٢٧"}, std::pair{"fa_IR", "۰۸/۲۷"}, std::pair{"hi_IN@numbers=deva", "०८/२७"},
          std::pair{"en_US", "08/27"}}) {
        ui::testing::TestEnvironment env;
        foundation::Locale::setCurrent(foundation::Locale(locale));
        EXPECT_EQ(quelvarin::shownDateFormat("mm/yy", "2027-08-31"), shown) << locale;
        EXPECT_EQ(quelvarin::shownDateFormat("mm/yy", "31/08/2027"), std::nullopt) << locale;
    }
}

} // namespace
