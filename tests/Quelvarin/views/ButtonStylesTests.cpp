/*
 * Checks the palette's raw hex texts in both directions and the two button style functions. The
 * primary style fills the button with the theme hex held by NuvCD::shared(), falling back to a
 * fixed blue when that text is unset or unparsable. It picks the named font at 18 only when that
 * font is installed and the system font at 16 otherwise, and adds a shadow only on request. The
 * secondary style outlines the button in the palette's primary colour and leaves its background
 * alone. Each test builds its own TestEnvironment before it sets the shared theme text or installs
 * a font.
 */
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/views/ButtonStyles.h"
#include "Quelvarin/views/Colour.h"
#include "testing/TestEnvironment.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Layer.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

// Turns 0–255 channel values into the 0–1 fractions ui::Color::rgba takes; for example 0x4C
// becomes 76/255, about 0.298.
ui::Color rgb(int red, int green, int blue) {
    return ui::Color::rgba(red / 255.0, green / 255.0, blue / 255.0);
}

// The fill expected when no theme text is set or when it cannot be read as hex, as with "purple"
// below.
const ui::Color defaultTheme = rgb(0x4C, 0x7D, 0xFF);

TEST(Colour, RawValuesAreTheNineHexTexts) {
    const struct {
        Colour colour;
        const char* raw;
    } cases[] = {
        {Colour::primary, "#422A78"},     {Colour::secondary, "#EDEFF7"}, {Colour::lightGrey, "#A7A7A7"},
        {Colour::black, "#000000"},       {Colour::white, "#FFFFFF"},     {Colour::green, "#008A17"},
        {Colour::bordercolor, "#E1E1E6"}, {Colour::grey, "#827E87"},      {Colour::textBlack, "#010323"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rawValue(c.colour), c.raw);
        EXPECT_EQ(fromRawValue<Colour>(c.raw), c.colour);
    }
    // Lookups match the exact text only: lowercase digits or a missing '#' give no colour.
    EXPECT_FALSE(fromRawValue<Colour>("#422a78"));
    EXPECT_FALSE(fromRawValue<Colour>("422A78"));
}

TEST(ButtonStyles, PrimaryIsFilledInTheOpaqueThemeColour) {
    const struct {
        std::optional<std::string> theme;
        ui::Color fill;
    } cases[] = {
        {std::nullopt, defaultTheme},
        {"#11223380", rgb(0x11, 0x22, 0x33)},
        {"purple", defaultTheme},
    };
    // "#11223380" carries a fourth pair of digits, yet the expected fill is the opaque rgb(0x11,
    // 0x22, 0x33), so the style drops that pair.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme.value_or("unset"));
        ui::testing::TestEnvironment env;
        NuvCD::shared()->themeColorHexString() = c.theme;
        const auto button = foundation::make<ui::Button>();
        button->setTitle("Raise Dispute");

        setPrimaryButtonStyle(*button);

        EXPECT_EQ(button->backgroundColor(), c.fill);
        EXPECT_EQ(button->titleColor(), ui::Color::white());
        EXPECT_EQ(button->layer()->cornerRadius(), 10);
        EXPECT_EQ(button->contentEdgeInsets(), (ui::EdgeInsets{0, 10, 0, 10}));
        EXPECT_FALSE(button->adjustsImageWhenHighlighted());
        EXPECT_TRUE(button->titleLabel()->adjustsFontSizeToFitWidth());
        // No font is installed in this test, so the style falls back to the system font at 16; the
        // next test installs the named font and gets 18.
        EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(16))
            << "the named font is not installed";
        EXPECT_EQ(button->layer()->shadowOpacity(), 0.0F) << "no shadow unless asked";
    }
}

TEST(ButtonStyles, PrimaryWithShadowAndTheNamedFontWhenInstalled) {
    ui::testing::TestEnvironment env;
    ui::Font::install("SFProDisplay-Regular");
    const auto button = foundation::make<ui::Button>();

    // The style is applied twice, and the checks below show the second call leaves the same font
    // and shadow values.
    setPrimaryButtonStyle(*button, true);
    setPrimaryButtonStyle(*button, true);

    EXPECT_EQ(button->titleLabel()->font(), *ui::Font::named("SFProDisplay-Regular", 18));
    const auto& layer = *button->layer();
    EXPECT_EQ(layer.shadowOffset(), (ui::Size{0, 5}));
    EXPECT_EQ(layer.shadowColor(), rgb(0xA7, 0xA7, 0xA7));
    EXPECT_EQ(layer.shadowOpacity(), 1.0F);
    EXPECT_EQ(layer.shadowRadius(), 5);
}

TEST(ButtonStyles, SecondaryIsOutlinedInThePalettePrimaryWithATitleInTheTheme) {
    ui::testing::TestEnvironment env;
    NuvCD::shared()->themeColorHexString() = "#00FF00";
    const auto button = foundation::make<ui::Button>();
    button->setBackgroundColor(ui::Color::lightGray());

    setSecondaryButtonStyle(*button);

    // The title takes the theme colour, while the border at 201 uses the palette's primary
    // (#422A78), not the theme.
    EXPECT_EQ(button->titleColor(), rgb(0, 0xFF, 0));
    EXPECT_EQ(button->layer()->borderWidth(), 1);
    EXPECT_EQ(button->layer()->borderColor(), rgb(0x42, 0x2A, 0x78));
    EXPECT_EQ(button->backgroundColor(), ui::Color::lightGray()) << "the background stays";
    EXPECT_EQ(button->layer()->cornerRadius(), 10);
    EXPECT_EQ(button->contentEdgeInsets(), (ui::EdgeInsets{0, 10, 0, 10}));
    EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(16));
}

} // namespace
