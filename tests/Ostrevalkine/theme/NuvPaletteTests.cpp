#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "Ostrevalkine/theme/NuvTheme.h"
#include "PaletteTables.h"
#include "ThemeTestSupport.h"
#include "foundation/Bundle.h"
#include "foundation/FileContents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace theme_test;
using ostrevalkine::NuvColorSystem;
using ostrevalkine::NuvPalette;
using ostrevalkine::NuvTheme;
using ui::UserInterfaceStyle;

void loadDefaultColors() {
    NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
}

void loadHostColors(const HostBundle& host, const std::string& name, const std::string& text) {
    host.write(name + ".json", text);
    NuvColorSystem::create()->NuvConfigureColor(name);
}

nlohmann::json shippedResults() {
    const auto bundle = foundation::Bundle::withIdentifier("com.ostrevalkine.resources");
    const auto path = bundle ? bundle->pathForResource("NuvColors", "json") : std::nullopt;
    const auto bytes = path ? foundation::dataOfFile(*path) : std::nullopt;
    return bytes ? nlohmann::json::parse(*bytes).at("results") : nlohmann::json();
}

TEST(NuvPalette, ShippedColourFileGivesEveryPaletteColourInBothStyles) {
    ui::testing::TestEnvironment env;
    const auto results = shippedResults();
    ASSERT_TRUE(results.is_object());
    loadDefaultColors();

    for (const auto& [color, key] : themedColors) {
        SCOPED_TRACE(key);
        const std::string light = results.at(key).at("light");
        const std::string dark = results.at(key).at("dark");
        EXPECT_EQ(resolvedIn(color(), UserInterfaceStyle::light), rgb(light));
        EXPECT_EQ(resolvedIn(color(), UserInterfaceStyle::unspecified), rgb(light));
        EXPECT_EQ(resolvedIn(color(), UserInterfaceStyle::dark), rgb(dark));
    }
    for (const auto& [color, family, shade] : shadeColors) {
        SCOPED_TRACE(family + " " + shade);
        EXPECT_EQ(color(), rgb(results.at("systemColors").at(family).at(shade)));
    }
    for (const auto& [color, entry] : globalColors) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(color(), rgb(results.at("globalColor").at(entry).at("default")));
    }
}

TEST(NuvPalette, ThemedColourFollowsTheInterfaceStyleAfterItWasMade) {
    ui::testing::TestEnvironment env;
    const auto results = shippedResults();
    loadDefaultColors();

    const ui::Color color = NuvPalette::primaryActive();
    EXPECT_TRUE(color.isDynamic());
    EXPECT_EQ(color, rgb(results.at("primaryActive").at("light")));
    env.setInterfaceStyle(UserInterfaceStyle::dark);
    EXPECT_EQ(color, rgb(results.at("primaryActive").at("dark")));
}

TEST(NuvPalette, ColoursReadBeforeTheFileLoadsStayClear) {
    ui::testing::TestEnvironment env;
    const auto results = shippedResults();
    EXPECT_EQ(NuvPalette::primaryActive(), transparent());
    EXPECT_EQ(NuvPalette::DavysGrey100(), transparent());
    EXPECT_EQ(NuvPalette::primaryColor(), transparent());

    loadDefaultColors();

    EXPECT_EQ(resolvedIn(NuvPalette::primaryActive(), UserInterfaceStyle::dark), transparent());
    for (const auto& shade : shadeColors) {
        EXPECT_EQ(shade.color(), transparent()) << shade.family << " " << shade.shade;
    }
    for (const auto& global : globalColors) {
        EXPECT_EQ(global.color(), transparent()) << global.entry;
    }
    // A themed colour is read on its own first use, so one not read yet takes the file's values.
    EXPECT_EQ(resolvedIn(NuvPalette::linksText(), UserInterfaceStyle::light),
              rgb(results.at("linksText").at("light")));
    EXPECT_EQ(resolvedIn(NuvPalette::linksText(), UserInterfaceStyle::dark),
              rgb(results.at("linksText").at("dark")));
}

TEST(NuvPalette, LaterColourFileChangesOnlyWhatWasNotReadYet) {
    ui::testing::TestEnvironment env;
    const HostBundle host(env);
    const auto results = shippedResults();
    loadDefaultColors();
    const ui::Color primaryBefore = resolvedIn(NuvPalette::primaryActive(), UserInterfaceStyle::light);
    const ui::Color greyBefore = NuvPalette::DavysGrey100();

    loadHostColors(host, "HostColors", R"({"results": {
        "primaryActive": {"light": "#010203", "dark": "#040506"},
        "linksText": {"light": "#0A0B0C", "dark": "#0D0E0F"},
        "systemColors": {"DavysGrey": {"hex_100": "#111111", "hex_66": "#222222"}},
        "globalColor": {"Primary": {"default": "#333333"}}}})");

    EXPECT_EQ(resolvedIn(NuvPalette::primaryActive(), UserInterfaceStyle::light), primaryBefore);
    EXPECT_EQ(NuvPalette::DavysGrey100(), greyBefore);
    // The shade group was held whole at the first shade read, so another shade keeps the old file too.
    EXPECT_EQ(NuvPalette::DavysGrey66(), rgb(results.at("systemColors").at("DavysGrey").at("hex_66")));
    EXPECT_EQ(resolvedIn(NuvPalette::linksText(), UserInterfaceStyle::light), rgb("#0A0B0C"));
    EXPECT_EQ(resolvedIn(NuvPalette::linksText(), UserInterfaceStyle::dark), rgb("#0D0E0F"));
    EXPECT_EQ(NuvPalette::primaryColor(), rgb("#333333"));
    EXPECT_EQ(NuvPalette::secondaryRedColor(), transparent());
}

TEST(NuvPalette, WhatWasReadIsForgottenWhenTheSharedObjectsReset) {
    {
        ui::testing::TestEnvironment env;
        EXPECT_EQ(NuvPalette::primaryActive(), transparent());
        EXPECT_EQ(NuvPalette::DavysGrey16(), transparent());
    }
    ui::testing::TestEnvironment env;
    const auto results = shippedResults();
    loadDefaultColors();
    EXPECT_EQ(NuvPalette::primaryActive(), rgb(results.at("primaryActive").at("light")));
    EXPECT_EQ(NuvPalette::DavysGrey16(), rgb(results.at("systemColors").at("DavysGrey").at("hex_16")));
}

TEST(NuvPalette, MissingOrMalformedValuesGiveTheClearColour) {
    ui::testing::TestEnvironment env;
    const HostBundle host(env);
    loadHostColors(host, "Partial", R"({"results": {
        "primaryActive": {"light": " fff "},
        "linksText": {"light": 5, "dark": "#000"},
        "background": "#FFFFFF",
        "errorLine": {"light": "#12345", "dark": null},
        "systemColors": {"DavysGrey": {"hex_100": "#123456", "hex_66": 7}, "Yellow": "#FFFFFF"},
        "globalColor": [{"default": "#FFFFFF"}]}})");

    EXPECT_EQ(resolvedIn(NuvPalette::primaryActive(), UserInterfaceStyle::light), rgb("#FFFFFF"));
    EXPECT_EQ(resolvedIn(NuvPalette::primaryActive(), UserInterfaceStyle::dark), transparent());
    EXPECT_EQ(resolvedIn(NuvPalette::linksText(), UserInterfaceStyle::light), transparent());
    EXPECT_EQ(resolvedIn(NuvPalette::linksText(), UserInterfaceStyle::dark), rgb("#000000"));
    for (const auto style : {UserInterfaceStyle::light, UserInterfaceStyle::dark}) {
        EXPECT_EQ(resolvedIn(NuvPalette::background(), style), transparent());
        EXPECT_EQ(resolvedIn(NuvPalette::errorLine(), style), transparent());
        EXPECT_EQ(resolvedIn(NuvPalette::formDisableIcon(), style), transparent());
    }
    EXPECT_EQ(NuvPalette::DavysGrey100(), rgb("#123456"));
    EXPECT_EQ(NuvPalette::DavysGrey66(), transparent());
    EXPECT_EQ(NuvPalette::Yellow100(), transparent());
    EXPECT_EQ(NuvPalette::OceanBlue100(), transparent());
    EXPECT_EQ(NuvPalette::primaryColor(), transparent());
}

TEST(NuvTheme, DarkStyleTakesTheDarkMemberAndEveryOtherStyleTheLightOne) {
    ui::testing::TestEnvironment env;
    const ui::Color light = rgb("#FFFFFF");
    const ui::Color dark = rgb("#000000");
    const NuvTheme pair{light, dark};
    const struct {
        UserInterfaceStyle style;
        ui::Color expected;
    } cases[] = {{UserInterfaceStyle::light, light},
                 {UserInterfaceStyle::unspecified, light},
                 {UserInterfaceStyle::dark, dark}};
    for (const auto& [style, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(style));
        EXPECT_EQ(NuvTheme::themedColor(ui::TraitCollection{.userInterfaceStyle = style}, light, dark),
                  expected);
        EXPECT_EQ(resolvedIn(pair.wrappedValue(), style), expected);
    }
}

} // namespace
