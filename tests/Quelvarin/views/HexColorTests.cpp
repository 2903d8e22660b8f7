/*
 * Tables of inputs pin down the hex colour parser, and the opaque theme colour built from it, case
 * by case.
 */
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/views/HexColor.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

// Takes 0–255 channel values so expectations can be written as bytes; alpha defaults to opaque.
ui::Color rgba(int red, int green, int blue, int alpha = 255) {
    return ui::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0);
}

TEST(HexColor, ReadsHashWithSixOrEightCharacters) {
    const struct {
        const char* text;
        std::optional<ui::Color> color;
    } cases[] = {
        {"#4C7DFF", rgba(76, 125, 255)},
        {"#4c7dff", rgba(76, 125, 255)},
        {"#000000", rgba(0, 0, 0)},
        {"#00000080", rgba(0, 0, 0, 128)},
        {"#FF000000", rgba(255, 0, 0, 0)},
        {"#11223344", rgba(0x11, 0x22, 0x33, 0x44)},
        {"4C7DFF", std::nullopt},
        {"#FFF", std::nullopt},
        {"#4C7DFF0", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        // The length counts characters, while the scanner reads the digits it finds first.
        {"#0x1234", rgba(0, 0x12, 0x34)},
        {"#  1234", rgba(0, 0x12, 0x34)},
        {"#12ZZZZ", rgba(0, 0, 0x12)},
    };
    // For "#12ZZZZ", the seven characters pass the length check and the scanner stops at the first
    // Z with the value 0x12. That value lands in the lowest byte, giving (0, 0, 0x12).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // sameColor compares optionals, so a nullopt expectation passes only when parsing also
        // fails.
        EXPECT_TRUE(ui::sameColor(colorFromHex(c.text), c.color));
    }
}

TEST(HexColor, TheThemeColourIsOpaqueAndFallsBackToTheDefault) {
    ui::testing::TestEnvironment env;
    const struct {
        std::optional<std::string> setting;
        ui::Color color;
    } cases[] = {
        {std::nullopt, rgba(76, 125, 255)},    {"#11223380", rgba(0x11, 0x22, 0x33)},
        {"#10203000", rgba(0x10, 0x20, 0x30)}, {"red", rgba(76, 125, 255)},
        {"112233", rgba(76, 125, 255)},        {"#ABCDEF", rgba(0xAB, 0xCD, 0xEF)},
    };
    // Any alpha is dropped: "#10203000" parses as fully transparent but comes out opaque. Texts
    // without a leading hash, or that are not hex, fall back to (76, 125, 255) in both themeColor
    // and opaqueColorFromHex.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or("unset"));
        NuvCD::shared()->themeColorHexString() = c.setting;
        EXPECT_EQ(themeColor(), c.color);
        EXPECT_EQ(opaqueColorFromHex(c.setting), c.color);
    }
}

} // namespace
