#include "Ostrevalkine/theme/CustomFont.h"
#include "Ostrevalkine/theme/FontSize.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using ostrevalkine::customFont;
using ostrevalkine::FontSize;
using ostrevalkine::fontSizeFromRawValue;

const FontSize allSizes[] = {FontSize::x10, FontSize::x11, FontSize::x12, FontSize::x13, FontSize::x14,
                             FontSize::x15, FontSize::x16, FontSize::x17, FontSize::x18, FontSize::x20,
                             FontSize::x22, FontSize::x25, FontSize::x28, FontSize::x34};

TEST(FontSize, RawValueIsTheNumberInTheName) {
    ui::testing::TestEnvironment env;
    const double expected[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 25, 28, 34};
    for (std::size_t i = 0; i < std::size(allSizes); ++i) {
        EXPECT_EQ(ostrevalkine::rawValue(allSizes[i]), expected[i]);
        EXPECT_EQ(fontSizeFromRawValue(expected[i]), allSizes[i]);
    }
}

TEST(FontSize, OnlyExactRawValuesMakeACase) {
    ui::testing::TestEnvironment env;
    for (const double raw : {19.0, 20.5, 0.0, -10.0, 9.999, 35.0}) {
        EXPECT_EQ(fontSizeFromRawValue(raw), std::nullopt) << raw;
    }
    EXPECT_EQ(fontSizeFromRawValue(20), FontSize::x20);
}

TEST(CustomFont, MissingTypefaceGivesTheSystemFontOfTheAskedSize) {
    ui::testing::TestEnvironment env;
    for (const char* name : {ostrevalkine::regularFontName, ostrevalkine::semiboldFontName, "", "Nope"}) {
        for (const FontSize size : {FontSize::x10, FontSize::x17, FontSize::x34}) {
            const ui::Font font = customFont(name, size);
            EXPECT_EQ(font, ui::Font::systemFont(ostrevalkine::rawValue(size))) << name;
        }
    }
}

TEST(CustomFont, InstalledTypefaceIsUsedAtTheAskedSize) {
    ui::testing::TestEnvironment env;
    ui::Font::install(ostrevalkine::regularFontName);
    const ui::Font font = customFont(ostrevalkine::regularFontName, FontSize::x13);
    EXPECT_FALSE(font.isSystemFont());
    EXPECT_EQ(font.fontName(), "Ruzurovir-Regular");
    EXPECT_EQ(font.pointSize(), 13);
    EXPECT_TRUE(customFont(ostrevalkine::semiboldFontName, FontSize::x16).isSystemFont());
}

} // namespace
