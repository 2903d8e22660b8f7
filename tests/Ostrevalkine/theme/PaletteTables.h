/*
 * Lists NuvPalette's colour accessors as function pointers, each paired with the strings that name
 * it. There are three tables a test can walk: themed colours by key, shade colours by family and
 * shade, and global colours by entry name. Each table is an inline const vector, so every
 * translation unit that includes the header shares one instance.
 */
#pragma once

#include "Ostrevalkine/theme/NuvPalette.h"

#include <string>
#include <vector>

namespace theme_test {

using PaletteColor = ui::Color (*)();

// One themed colour, whose key is the accessor's own name letter for letter, as
// &NuvPalette::linksText with "linksText".
struct ThemedEntry {
    // A function taking nothing and returning the colour, so the colour is read only when a caller
    // invokes it.
    PaletteColor color;
    std::string key;
};
// One tinted shade: family is the accessor's prefix and shade is "hex_" plus its numeric suffix,
// so &NuvPalette::Yellow33 pairs with "Yellow" and "hex_33".
struct ShadeEntry {
    PaletteColor color;
    std::string family;
    std::string shade;
};
// One global colour, whose entry name differs from the accessor's, as &NuvPalette::primaryColor
// with "Primary".
struct GlobalEntry {
    PaletteColor color;
    std::string entry;
};

using ostrevalkine::NuvPalette;

inline const std::vector<ThemedEntry> themedColors{
    {&NuvPalette::primaryActive, "primaryActive"},
    {&NuvPalette::backgroundLightVarient, "backgroundLightVarient"},
    {&NuvPalette::secondaryInactive, "secondaryInactive"},
    {&NuvPalette::background, "background"},
    {&NuvPalette::formDisableFilled, "formDisableFilled"},
    {&NuvPalette::linksText, "linksText"},
    {&NuvPalette::borderDefault, "borderDefault"},
    {&NuvPalette::focusedLine, "focusedLine"},
    {&NuvPalette::errorLine, "errorLine"},
    {&NuvPalette::formDisableIcon, "formDisableIcon"},
};

// Seven families, each with the same four shades 100, 66, 33 and 16 in that order, for 28 entries.
inline const std::vector<ShadeEntry> shadeColors{
    {&NuvPalette::DavysGrey100, "DavysGrey", "hex_100"},
    {&NuvPalette::DavysGrey66, "DavysGrey", "hex_66"},
    {&NuvPalette::DavysGrey33, "DavysGrey", "hex_33"},
    {&NuvPalette::DavysGrey16, "DavysGrey", "hex_16"},
    {&NuvPalette::GreenPigment100, "GreenPigment", "hex_100"},
    {&NuvPalette::GreenPigment66, "GreenPigment", "hex_66"},
    {&NuvPalette::GreenPigment33, "GreenPigment", "hex_33"},
    {&NuvPalette::GreenPigment16, "GreenPigment", "hex_16"},
    {&NuvPalette::ImperialRed100, "ImperialRed", "hex_100"},
    {&NuvPalette::ImperialRed66, "ImperialRed", "hex_66"},
    {&NuvPalette::ImperialRed33, "ImperialRed", "hex_33"},
    {&NuvPalette::ImperialRed16, "ImperialRed", "hex_16"},
    {&NuvPalette::PacificBlue100, "PacificBlue", "hex_100"},
    {&NuvPalette::PacificBlue66, "PacificBlue", "hex_66"},
    {&NuvPalette::PacificBlue33, "PacificBlue", "hex_33"},
    {&NuvPalette::PacificBlue16, "PacificBlue", "hex_16"},
    {&NuvPalette::Yellow100, "Yellow", "hex_100"},
    {&NuvPalette::Yellow66, "Yellow", "hex_66"},
    {&NuvPalette::Yellow33, "Yellow", "hex_33"},
    {&NuvPalette::Yellow16, "Yellow", "hex_16"},
    {&NuvPalette::OceanBlue100, "OceanBlue", "hex_100"},
    {&NuvPalette::OceanBlue66, "OceanBlue", "hex_66"},
    {&NuvPalette::OceanBlue33, "OceanBlue", "hex_33"},
    {&NuvPalette::OceanBlue16, "OceanBlue", "hex_16"},
    {&NuvPalette::PrincetonOrange100, "PrincetonOrange", "hex_100"},
    {&NuvPalette::PrincetonOrange66, "PrincetonOrange", "hex_66"},
    {&NuvPalette::PrincetonOrange33, "PrincetonOrange", "hex_33"},
    {&NuvPalette::PrincetonOrange16, "PrincetonOrange", "hex_16"},
};

inline const std::vector<GlobalEntry> globalColors{
    {&NuvPalette::primaryColor, "Primary"},
    {&NuvPalette::secondaryWhiteColor, "WhitePrimaryVariant"},
    {&NuvPalette::secondaryRedColor, "RedSecondary"},
};

} // namespace theme_test
