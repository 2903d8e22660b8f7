/*
 * Checks the colour value type. Equality compares components whatever factory built the colour,
 * and getHue reads back the values that hsba was given. A dynamic colour picks its light or dark
 * variant from explicit traits; when it is compared, it picks from the interface style that the
 * TestEnvironment holds. Each test opens an environment first, and the dark-style check changes
 * the style through it.
 */
#include "testing/TestEnvironment.h"
#include "ui/app/Application.h"
#include "ui/graphics/Color.h"

#include <gtest/gtest.h>

namespace {

using ui::Color;
using ui::TraitCollection;
using ui::UserInterfaceStyle;

TEST(Color, EqualityComparesComponentsAcrossConstructions) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(Color::gray(), Color::white(0.5));
    EXPECT_EQ(Color::white(0.5), Color::rgba(0.5, 0.5, 0.5));
    EXPECT_EQ(Color::clear(), Color::black().withAlphaComponent(0));
    EXPECT_NE(Color::clear(), Color::white(1, 0.01));
    // lightGray is a white level of two thirds, so it matches white(2.0 / 3.0) exactly.
    EXPECT_EQ(Color::lightGray(), Color::white(2.0 / 3.0));
    EXPECT_EQ(Color::hsba(0, 1, 1), Color::red());
    // A colour built from a white level has two components (white and alpha), while an RGB colour
    // has four.
    EXPECT_EQ(Color::white(0.5).numberOfComponents(), 2);
    EXPECT_EQ(Color::rgba(0.1, 0.2, 0.3).numberOfComponents(), 4);
    EXPECT_EQ(Color::white(1, 0.54).alphaComponent(), 0.54);
}

TEST(Color, HueReadingRoundTrips) {
    ui::testing::TestEnvironment env;
    const Color color = Color::hsba(0.6, 0.5, 0.8, 0.9);
    double h = 0, s = 0, b = 0, a = 0;
    color.getHue(h, s, b, a);
    EXPECT_NEAR(h, 0.6, 1e-9);
    EXPECT_NEAR(s, 0.5, 1e-9);
    EXPECT_NEAR(b, 0.8, 1e-9);
    EXPECT_NEAR(a, 0.9, 1e-9);
    EXPECT_EQ(Color::rgba(1, 0, 0).hexString(), "#FF0000FF");
}

TEST(Color, DynamicColourResolvesAgainstTraitsAndCurrentStyle) {
    ui::testing::TestEnvironment env;
    // The first colour serves light traits and the second serves dark ones, as the two resolved
    // checks show.
    const Color themed = Color::dynamic(Color::white(), Color::black());
    EXPECT_EQ(themed.resolved({UserInterfaceStyle::light}), Color::white());
    EXPECT_EQ(themed.resolved({UserInterfaceStyle::dark}), Color::black());
    // Before the style changes, comparison resolves against the environment's starting style,
    // which gives the light variant.
    EXPECT_EQ(themed, Color::white());
    env.setInterfaceStyle(UserInterfaceStyle::dark);
    EXPECT_EQ(themed, Color::black()) << "equality resolves against the current traits";
    EXPECT_EQ(themed.withAlphaComponent(0.5).alphaComponent(), 0.5);
    // After the switch to dark, the alpha copy resolves to black, so its red component is 0.
    EXPECT_EQ(themed.withAlphaComponent(0.5).redComponent(), 0);
}

} // namespace
