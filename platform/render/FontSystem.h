#pragma once

#include "render/CairoHandles.h"
#include "ui/graphics/Font.h"

#include <filesystem>

namespace ui::render {

/// The fonts the renderer draws with, independent of the user's font configuration: a private
/// fontconfig set holding only DejaVu Sans (regular and bold, upright and oblique, and the
/// condensed bold faces), no hinting, grey antialiasing. Every font of the toolkit maps to it at
/// its point size and weight, so a rendering looks the same on every machine with the same
/// packages.
class FontSystem {
public:
    /// The family every text is set in.
    static constexpr const char* family = "DejaVu Sans";
    /// Where Debian's fonts-dejavu-core puts the files.
    static constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu";

    /// A Pango context over the private font map with the fixed font options (main thread only).
    static PangoContextHandle createContext();
    /// The DejaVu Sans description of `font` (its size in user-space units, its weight, upright or
    /// oblique; the condensed face when asked, which exists for bold weights only).
    static FontDescriptionHandle description(const Font& font, bool italic = false, bool condensed = false);
    /// True when the private set found at least the regular face.
    static bool hasFonts();

private:
    static PangoFontMap* fontMap();
};

} // namespace ui::render
