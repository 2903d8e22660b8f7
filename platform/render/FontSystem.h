#pragma once

#include "render/CairoHandles.h"
#include "ui/graphics/Font.h"

namespace ui::inline quelvarin_platform::render {

/// The fonts the renderer draws with, independent of the user's font configuration: a private
/// fontconfig set holding only the text model's face files (FontFace: DejaVu Sans regular and
/// bold, upright and oblique), no hinting, grey antialiasing. Every font of the toolkit maps to
/// the face the model measured it with, at its point size, so a rendering looks the same on every
/// machine with the same packages and every line is as wide as the model says.
class FontSystem {
public:
    /// The family every text is set in.
    static constexpr const char* family = "DejaVu Sans";

    /// A Pango context over the private font map with the fixed font options (main thread only).
    static PangoContextHandle createContext();
    /// The description of the face the model measures `font` with (its size in user-space units,
    /// regular or bold, upright or oblique).
    static FontDescriptionHandle description(const Font& font, bool italic = false);
    /// True when the private set found at least the regular face.
    static bool hasFonts();

private:
    static PangoFontMap* fontMap();
};

} // namespace ui::inline quelvarin_platform::render
