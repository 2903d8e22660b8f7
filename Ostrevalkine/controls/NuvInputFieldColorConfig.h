#pragma once

#include "ui/graphics/Color.h"

namespace ostrevalkine {

/// The colours of an input field, from the palette. Themed defaults are dynamic: they follow the
/// interface style without a new configuration.
struct NuvInputFieldColorConfig {
    NuvInputFieldColorConfig();

    /// Floating title text (`DavysGrey66`).
    ui::Color title;
    /// Text while the field is empty (themed `secondaryInactive`).
    ui::Color placeholder;
    /// Text while the field holds text (themed `primaryActive`).
    ui::Color valueText;
    /// Inactive state: border, bottom line and icon tint (system light grey).
    ui::Color defaultBorder;
    /// Active state (themed `primaryActive`).
    ui::Color activeBorder;
    /// Offered to callers for the information row; the field does not read it (`GreenPigment100`).
    ui::Color successState;
    /// Default colour of the information row (`PrincetonOrange100`).
    ui::Color failureState;
    /// Offered to callers; the field does not read it (themed `formDisableFilled`).
    ui::Color disabledState;
};

} // namespace ostrevalkine
