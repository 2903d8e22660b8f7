#include "Ostrevalkine/theme/ColorFromHex.h"
#include "ThemeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;
using ostrevalkine::colorFromHex;
using ostrevalkine::hexValue;

TEST(ColorFromHex, ReadsThreeOrSixDigitsAfterTrimmingAndOneHash) {
    ui::testing::TestEnvironment env;
    const struct {
        const char* text;
        std::optional<const char*> expected; // nothing: the transparent colour
    } cases[] = {
        {"FFF", "#FFFFFF"},         {"#fff", "#FFFFFF"},
        {"fff", "#FFFFFF"},         {"  fff \n", "#FFFFFF"},
        {" 0a0b0c ", "#0A0B0C"},    {"#2f5bea", "#2F5BEA"},
        {"#1a2", "#11AA22"},        {"F", "#FFFFFF"},
        {"A", "#AAAAAA"},           {"AB", "#ABABAB"},
        {"#7", "#777777"},          {"", std::nullopt},
        {"#", std::nullopt},        {"   ", std::nullopt},
        {"12345", std::nullopt},    {"1234", std::nullopt},
        {"#GGGGGG", std::nullopt},  {"G", std::nullopt},
        {"12345678", std::nullopt}, {"#12345678", std::nullopt},
        {"##FFF", std::nullopt},    {"0x0A0B", std::nullopt},
        {"FF FF FF", std::nullopt}, {"12\n456", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const ui::Color color = colorFromHex(text, 1);
        EXPECT_EQ(color, expected ? rgb(*expected) : transparent());
    }
}

TEST(ColorFromHex, AppliesAlphaOnlyToAValidText) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(colorFromHex("#FF0000", 0.25), ui::Color::rgba(1, 0, 0, 0.25));
    EXPECT_EQ(colorFromHex("nothing", 0.5).alphaComponent(), 0);
}

TEST(ColorFromHex, IntegerTakesTheLowTwentyFourBits) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(colorFromHex(std::int64_t{0xFF0000}, 0.5), ui::Color::rgba(1, 0, 0, 0.5));
    EXPECT_EQ(colorFromHex(std::int64_t{0x7F0A0B0C}, 1), rgb("#0A0B0C"));
    EXPECT_EQ(colorFromHex(std::int64_t{0}, 1), rgb("#000000"));
}

TEST(HexValue, GivesSixUpperCaseDigitsWithoutAlpha) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(hexValue(ui::Color::white(0.5, 1)), "#7F7F7F");
    EXPECT_EQ(hexValue(ui::Color::rgba(1, 0.5, 0, 0.3)), "#FF7F00");
    EXPECT_EQ(hexValue(rgb("#0A0B0C")), "#0A0B0C");
    EXPECT_EQ(hexValue(transparent()), "#000000");
}

TEST(HexValue, ReadsADynamicColourAsItShowsNow) {
    ui::testing::TestEnvironment env;
    const ui::Color themed = ui::Color::dynamic(rgb("#FFFFFF"), rgb("#101010"));
    EXPECT_EQ(hexValue(themed), "#FFFFFF");
    env.setInterfaceStyle(ui::UserInterfaceStyle::dark);
    EXPECT_EQ(hexValue(themed), "#101010");
}

TEST(HexValue, StopsOnAColourWithoutFiniteComponents) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(hexValue(ui::Color::rgba(std::nan(""), 0, 0, 1)), std::nullopt);
}

} // namespace
