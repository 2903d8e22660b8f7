#pragma once

#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"

#include <optional>

namespace ui::inline quelvarin_platform {

/// The text attributes a bar item's title takes in one state; an attribute left empty keeps the
/// bar's own.
struct TitleTextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Font> font;
};

} // namespace ui::inline quelvarin_platform
