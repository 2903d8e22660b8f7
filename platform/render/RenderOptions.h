#pragma once

#include "ui/graphics/Color.h"

#include <optional>

namespace ui::inline quelvarin_platform::render {

/// How a rendering is made.
struct RenderOptions {
    /// Pixels per point; 0 (the default) takes the main screen's scale.
    double scale = 0;
    /// Painted under everything; the picture stays transparent where nothing is drawn when absent.
    std::optional<Color> background;
    /// Text of views that hold a secret (`View::containsSecret`) is drawn as bullets, so that the
    /// picture may be kept where the screen's secrets may not.
    bool masksSecrets = false;
};

} // namespace ui::inline quelvarin_platform::render
