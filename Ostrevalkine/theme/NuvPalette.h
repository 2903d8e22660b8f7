#pragma once

#include "ui/graphics/Color.h"

namespace ostrevalkine {

/// The library's palette, read from the colour store (`sharedColorSystem`) of the loaded colour
/// file. A colour whose value is missing or malformed is fully transparent.
///
/// What is read is kept for the life of the process: each themed pair at its own first read, the
/// whole "systemColors" group at the first read of any shade and the whole "globalColor" group at
/// the first read of any global colour. A colour file loaded later changes none of these, so the
/// file must be loaded before the first control is made.
class NuvPalette {
public:
    // Themed colours: the "light" and "dark" hex texts of the entry of the same name, as a dynamic
    // colour that resolves by the `NuvTheme` rule.
    static ui::Color primaryActive();
    static ui::Color backgroundLightVarient();
    static ui::Color secondaryInactive();
    static ui::Color background();
    static ui::Color formDisableFilled();
    static ui::Color linksText();
    static ui::Color borderDefault();
    static ui::Color focusedLine();
    static ui::Color errorLine();
    static ui::Color formDisableIcon();

    // Shades: "systemColors" > family > "hex_100", "hex_66", "hex_33" or "hex_16", at alpha 1.
    static ui::Color DavysGrey100();
    static ui::Color DavysGrey66();
    static ui::Color DavysGrey33();
    static ui::Color DavysGrey16();
    static ui::Color GreenPigment100();
    static ui::Color GreenPigment66();
    static ui::Color GreenPigment33();
    static ui::Color GreenPigment16();
    static ui::Color ImperialRed100();
    static ui::Color ImperialRed66();
    static ui::Color ImperialRed33();
    static ui::Color ImperialRed16();
    static ui::Color PacificBlue100();
    static ui::Color PacificBlue66();
    static ui::Color PacificBlue33();
    static ui::Color PacificBlue16();
    static ui::Color Yellow100();
    static ui::Color Yellow66();
    static ui::Color Yellow33();
    static ui::Color Yellow16();
    static ui::Color OceanBlue100();
    static ui::Color OceanBlue66();
    static ui::Color OceanBlue33();
    static ui::Color OceanBlue16();
    static ui::Color PrincetonOrange100();
    static ui::Color PrincetonOrange66();
    static ui::Color PrincetonOrange33();
    static ui::Color PrincetonOrange16();

    // Global colours: the "default" hex text of an entry of "globalColor", at alpha 1.
    /// "Primary".
    static ui::Color primaryColor();
    /// "WhitePrimaryVariant".
    static ui::Color secondaryWhiteColor();
    /// "RedSecondary".
    static ui::Color secondaryRedColor();
};

} // namespace ostrevalkine
