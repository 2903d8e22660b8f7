#pragma once

#include "ui/app/TraitCollection.h"
#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/Path.h"

#include <cairo.h>

#include <vector>

namespace ui::inline quelvarin_platform::render {

// Small Cairo helpers shared by the painters. Colours are resolved against the traits of the view
// that owns what is drawn.

/// Sets a solid source of `color` under `traits`.
void setSourceColor(cairo_t* context, const Color& color, const TraitCollection& traits);
/// True when `color` under `traits` would leave no mark.
bool isInvisible(const Color& color, const TraitCollection& traits);
/// Appends the elements of `path` to the context's current path.
void appendPath(cairo_t* context, const Path& path);
/// Appends `rect` with all corners rounded by `radius` (clamped to half the shorter side).
void appendRoundedRect(cairo_t* context, const Rect& rect, double radius);
cairo_line_cap_t cairoLineCap(LineCap cap);
/// Adds the colour stops of `colors` at `locations` (spread evenly when empty) to `pattern`.
void addColorStops(cairo_pattern_t* pattern, const std::vector<Color>& colors,
                   const std::vector<double>& locations, const TraitCollection& traits);
/// The device-space box around `rect` of user space, widened to whole pixels.
cairo_rectangle_int_t deviceBox(cairo_t* context, const Rect& rect);

} // namespace ui::inline quelvarin_platform::render
