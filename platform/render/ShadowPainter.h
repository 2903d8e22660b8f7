#pragma once

#include "render/CairoHandles.h"
#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"

#include <cairo.h>

#include <functional>

namespace ui::inline quelvarin_platform::render {

/// Paints a layer's shadow: the coverage of a shape, moved by the offset, blurred as a Gaussian
/// whose standard deviation is half the shadow radius, in one colour.
class ShadowPainter {
public:
    /// `drawShape` covers the shape in the user space it is given (solid or any source; only its
    /// alpha counts); `extent` bounds that shape in the current user space. The shadow is
    /// painted into `context` with `color` (its alpha already multiplied by the shadow opacity).
    static void paint(cairo_t* context, const Rect& extent, Size offset, double radius, const Color& color,
                      const std::function<void(cairo_t*)>& drawShape);

private:
    /// A full-size copy of a half-size coverage (`width` × `height` pixels).
    static CairoSurfaceHandle doubled(cairo_surface_t* half, int width, int height);
    /// Blurs an 8-bit alpha surface in place (three box passes each way).
    static void blur(cairo_surface_t* surface, double sigma);
};

} // namespace ui::inline quelvarin_platform::render
