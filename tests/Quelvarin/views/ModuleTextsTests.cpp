/*
 * Checks the module-wide texts: each new test environment resets them to "$", "IN" and an empty
 * error colour, and a master configuration overwrites them, with any absent field falling back to
 * its default.
 */
#include "Quelvarin/views/ModuleTexts.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

TEST(ModuleTexts, StartAsDollarIndiaAndNoErrorColourEveryTest) {
    {
        ui::testing::TestEnvironment env;
        currencySymbol() = "₹";
        countryCode() = "AE";
        errorColorHex() = "#FF0000";
    }
    // The first environment's changes are gone once it ends; a fresh environment sees only the
    // defaults.
    ui::testing::TestEnvironment env;
    EXPECT_EQ(currencySymbol(), "$");
    // Both accessors return the same object, so setting one changes the other.
    EXPECT_EQ(&currencyText(), &currencySymbol()) << "one value under two names";
    EXPECT_EQ(countryCode(), "IN");
    EXPECT_EQ(errorColorHex(), "");
}

TEST(ModuleTexts, AConfigurationSetsEachTextAndAnAbsentValueFallsBack) {
    ui::testing::TestEnvironment env;
    InitialMasterConfigModelResponse configuration;
    configuration.currency = "AED";
    configuration.country = "AE";
    configuration.error_color = "#D0021B";
    adoptModuleTexts(configuration);
    EXPECT_EQ(currencyText(), "AED");
    EXPECT_EQ(countryCode(), "AE");
    EXPECT_EQ(errorColorHex(), "#D0021B");

    configuration.currency.reset();
    configuration.error_color.reset();
    // The country is still set here, so only currency and error colour fall back, while "AE"
    // stays.
    adoptModuleTexts(configuration);
    EXPECT_EQ(currencySymbol(), "$");
    EXPECT_EQ(countryCode(), "AE");
    EXPECT_EQ(errorColorHex(), "");

    // Passing no configuration at all resets the country code as well.
    adoptModuleTexts(std::nullopt);
    EXPECT_EQ(countryCode(), "IN");
}

} // namespace
