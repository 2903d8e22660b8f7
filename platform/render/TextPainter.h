#pragma once

#include "render/CairoHandles.h"
#include "render/TextBlock.h"
#include "ui/app/TraitCollection.h"

namespace ui::render {

/// Draws text blocks with Pango in the renderer's fonts. Which characters go on which line, and
/// where each line box lies, come from the measurement model (TextLayout); inside its box a line
/// is set in DejaVu Sans at the font's size, aligned as the block says. When the real glyphs are
/// wider than the area, its bold runs (which the model measures like regular ones) first take
/// the condensed bold face, and what still overflows is narrowed, so text never leaves the frame
/// the model gave it.
class TextPainter {
public:
    TextPainter();

    /// Draws `block` into `context` in its current user space; colours resolve under `traits`.
    void draw(cairo_t* context, const TextBlock& block, const TraitCollection& traits);

private:
    PangoContextHandle pango_;
};

} // namespace ui::render
