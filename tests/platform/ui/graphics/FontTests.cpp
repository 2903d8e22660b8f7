/*
 * Checks font lookup. A named font exists only after Font::install registers it, and each
 * TestEnvironment resets that registry. System fonts exist at any size and weight and report
 * isSystemFont, and fonts that differ only in weight compare unequal.
 */
#include "testing/TestEnvironment.h"
#include "ui/graphics/Font.h"

#include <gtest/gtest.h>

namespace {

using ui::Font;

TEST(Font, NamedFontsAnswerOnlyWhenInstalled) {
    // A fresh environment is built on each pass, so every name starts with an empty registry.
    for (const char* name : {"SFProDisplay-Regular", "Ruzurovir-Semi"}) {
        ui::testing::TestEnvironment env;
        EXPECT_FALSE(Font::named(name, 14)) << "nothing is installed by default";
        Font::install(name, ui::FontWeight::semibold);
        const auto font = Font::named(name, 14);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->fontName(), name);
        EXPECT_EQ(font->pointSize(), 14);
        EXPECT_EQ(font->weight(), ui::FontWeight::semibold);
        EXPECT_FALSE(font->isSystemFont());
    }
    ui::testing::TestEnvironment env;
    EXPECT_FALSE(Font::named("SFProDisplay-Regular", 14)) << "the registry is reset per test";
}

TEST(Font, SystemFontsAlwaysExist) {
    ui::testing::TestEnvironment env;
    const Font font = Font::systemFont(13, ui::FontWeight::medium);
    EXPECT_EQ(font.pointSize(), 13);
    EXPECT_EQ(font.weight(), ui::FontWeight::medium);
    EXPECT_TRUE(font.isSystemFont());
    EXPECT_EQ(Font::boldSystemFont(12).weight(), ui::FontWeight::bold);
    EXPECT_EQ(font.withSize(20).pointSize(), 20);
    // A default-constructed font has a point size of 17.
    EXPECT_EQ(Font().pointSize(), 17);
    EXPECT_NE(Font::systemFont(13), Font::systemFont(13, ui::FontWeight::semibold));
}

} // namespace
