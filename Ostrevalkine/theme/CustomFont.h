#pragma once

#include "Ostrevalkine/theme/FontSize.h"
#include "ui/graphics/Font.h"

#include <string>

namespace ostrevalkine {

/// The typefaces the library asks for by name; the library registers neither.
inline constexpr const char* regularFontName = "Ruzurovir-Regular";
inline constexpr const char* semiboldFontName = "Ruzurovir-Semi";

/// The font `name` at `size`, or the system font of that same size when `name` is not installed.
ui::Font customFont(const std::string& name, FontSize size);

} // namespace ostrevalkine
