#pragma once

#include "ui/geometry/Size.h"
#include "ui/graphics/Color.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {
class View;
}

// Decorations the product's screens and section headers put on their views.

namespace quelvarin {

/// `UIView.dropShadow(color:opacity:offset:radius:)`: switches clipping off and gives the layer a
/// shadow (offset 1 × 1 when none is given) whose path is the view's bounds now; the path does not
/// follow later size changes.
void dropShadow(ui::View& view, const ui::Color& color, float opacity, std::optional<ui::Size> offset,
                double radius);

/// `UIView.applyGradient(colors:isVertical:)`: replaces every gradient layer of the view by one of
/// `colors` filling its bounds now, below every other sublayer, and clears the view's background.
/// Vertical: top to bottom with stops at 0 and 1; otherwise left to right, evenly spread.
void applyGradient(ui::View& view, const std::vector<ui::Color>& colors, bool isVertical);

/// The screens' top-bar gradient, "#890159" at the top to "#270072" at the bottom; run on every
/// layout pass, it follows the bar's size.
void applyNavBarGradient(ui::View& bar);

/// `UIView.removeBlurEffect()`: removes the view's direct visual-effect subviews; deeper ones stay.
void removeBlurEffect(ui::View& view);

} // namespace quelvarin
