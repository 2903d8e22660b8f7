#pragma once

#include "render/CairoHandles.h"
#include "ui/app/TraitCollection.h"
#include "ui/graphics/TextBlock.h"

namespace ui::inline quelvarin_platform::render {

/// Draws text blocks with Pango in the renderer's fonts, line by line as the text model laid them
/// out (TextMeasurer::layout): each line is set at the position the model gave it, in the faces
/// the model measured, so it is exactly as wide as measured. Only a line the model left wider
/// than the area (`byClipping`) is clipped to it.
class TextPainter {
public:
    TextPainter();

    /// Draws `block` into `context` in its current user space; colours resolve under `traits`.
    void draw(cairo_t* context, const TextBlock& block, const TraitCollection& traits);

private:
    PangoContextHandle pango_;
};

} // namespace ui::inline quelvarin_platform::render
