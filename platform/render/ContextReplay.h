#pragma once

#include "render/TextPainter.h"
#include "ui/app/TraitCollection.h"
#include "ui/graphics/GraphicsContext.h"

#include <cairo.h>

#include <vector>

namespace ui::inline quelvarin_platform::render {

/// Plays what a view's `draw` recorded into a `GraphicsContext` onto Cairo, in the view's own
/// coordinates, with colours resolved against the view's traits.
class ContextReplay {
public:
    /// With `masksText`, text is drawn as bullets.
    ContextReplay(cairo_t* context, const TraitCollection& traits, TextPainter& text, bool masksText = false);
    /// Plays every operation except the one at `skipped` (an index; out of range skips none).
    void play(const std::vector<GraphicsContext::Operation>& operations, std::size_t skipped = SIZE_MAX);

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double lineWidth = 1;
    };

    void apply(const GraphicsContext::Operation& operation);
    void fillRect(const Rect& rect);
    void drawGradient(const GraphicsContext::Operation& operation);
    void drawText(const TextBlock& block);

    cairo_t* context_;
    TraitCollection traits_;
    TextPainter& text_;
    State state_;
    std::vector<State> saved_;
    int depth_ = 0;
    bool masksText_ = false;
};

} // namespace ui::inline quelvarin_platform::render
