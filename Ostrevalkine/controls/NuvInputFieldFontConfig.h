#pragma once

#include "ui/graphics/Font.h"

namespace ostrevalkine {

/// The fonts of an input field. Each default is "Ruzurovir-Regular", or the system font of the
/// same size when that typeface is not installed.
struct NuvInputFieldFontConfig {
    NuvInputFieldFontConfig();

    /// Floating title (13 points).
    ui::Font titleFont;
    /// Text field while it is empty (17 points).
    ui::Font placeHolderFont;
    /// Text field while it holds text (17 points).
    ui::Font valueTextFont;
    /// Information row (10 points).
    ui::Font errorFont;
};

} // namespace ostrevalkine
