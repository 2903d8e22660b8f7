#pragma once

#include "ui/graphics/Color.h"

#include <optional>

namespace ui::render {

/// How a rendering is made.
struct RenderOptions {
    /// Pixels per point; 0 (the default) takes the main screen's scale.
    double scale = 0;
    /// Painted under everything; the picture stays transparent where nothing is drawn when absent.
    std::optional<Color> background;
};

} // namespace ui::render
