/*
 * Replays the operations a `GraphicsContext` recorded onto a Cairo context, one `apply` per
 * operation. Fill colour, stroke colour and line width live in `state_` rather than in Cairo, and
 * `saved_` pushes and pops them in step with `cairo_save` and `cairo_restore`. `depth_` counts
 * open saves, so unmatched restores are ignored and leftover saves are closed at the end. Paths
 * accumulate in Cairo's current path until a fill, stroke or clip uses them.
 */
#include "render/ContextReplay.h"

#include "render/CairoHandles.h"
#include "render/Drawing.h"
#include "render/MaskedText.h"

#include <cmath>

namespace ui::inline quelvarin_platform::render {

namespace {

using Options = GraphicsContext::GradientOptions;

bool has(unsigned options, Options option) {
    return (options & static_cast<unsigned>(option)) != 0;
}

// Clips to the band of the axis start → end that a linear gradient covers: the half-planes beyond
// either end are left out unless the options extend the gradient there.
void clipToBand(cairo_t* context, Point start, Point end, unsigned options) {
    // A zero-length axis has no direction, so nothing is clipped and the gradient paints
    // unbounded.
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return;
    }
    // The band is a rectangle in axis coordinates, `along` from start toward end and `across`
    // perpendicular to it, a million points wide so that it acts as a half-plane for any practical
    // drawing.
    constexpr double far = 1e6;
    const double ux = dx / length, uy = dy / length;
    // E.g. a 100-point axis with neither option clips to along 0…100; with both options it spans
    // −1e6 to 100 + 1e6.
    const double before = has(options, Options::drawsBeforeStartLocation) ? -far : 0;
    const double after = has(options, Options::drawsAfterEndLocation) ? length + far : length;
    const auto point = [&](double along, double across) {
        cairo_line_to(context, start.x + ux * along - uy * across, start.y + uy * along + ux * across);
    };
    cairo_new_path(context);
    point(before, -far);
    point(after, -far);
    point(after, far);
    point(before, far);
    cairo_close_path(context);
    cairo_clip(context);
}

// Draws with an empty path and puts the path being built back afterwards: filling a rectangle,
// painting a gradient or drawing text leaves the path alone.
template <class Draw>
void besidePath(cairo_t* context, Draw draw) {
    CairoPathHandle pending(cairo_copy_path(context));
    cairo_new_path(context);
    draw();
    cairo_new_path(context);
    // A failed copy is not appended, so the path is left empty after the draw.
    if (pending->status == CAIRO_STATUS_SUCCESS) {
        cairo_append_path(context, pending.get());
    }
}

} // namespace

ContextReplay::ContextReplay(cairo_t* context, const TraitCollection& traits, TextPainter& text,
                             bool masksText)
    : context_(context)
    , traits_(traits)
    , text_(text)
    , masksText_(masksText) {}

void ContextReplay::play(const std::vector<GraphicsContext::Operation>& operations, std::size_t skipped) {
    // The outer save and the `cairo_new_path` calls keep the replay's clip, source and path from
    // reaching the caller's drawing, and keep the caller's path out of the replay.
    cairo_save(context_);
    cairo_new_path(context_);
    for (std::size_t i = 0; i < operations.size(); ++i) {
        // `skipped` leaves out one operation by index; an index past the end skips nothing.
        if (i != skipped) {
            apply(operations[i]);
        }
    }
    // A draw that saved more than it restored must not leak its state into what follows.
    for (; depth_ > 0; --depth_) {
        cairo_restore(context_);
    }
    cairo_new_path(context_);
    cairo_restore(context_);
}

void ContextReplay::apply(const GraphicsContext::Operation& operation) {
    using Type = GraphicsContext::OperationType;
    switch (operation.type) {
    case Type::saveGState:
        saved_.push_back(state_);
        cairo_save(context_);
        ++depth_;
        break;
    case Type::restoreGState:
        // A restore with no matching save in this replay is ignored, so it cannot pop the caller's
        // outer save.
        if (depth_ > 0) {
            state_ = saved_.back();
            saved_.pop_back();
            cairo_restore(context_);
            --depth_;
        }
        break;
    case Type::addPath:
        appendPath(context_, operation.path);
        break;
    case Type::clip:
        // The winding rule is set before clipping and stays in effect for later fills.
        cairo_set_fill_rule(context_, CAIRO_FILL_RULE_WINDING);
        cairo_clip(context_);
        break;
    case Type::setFillColor:
        state_.fill = operation.color;
        break;
    case Type::setStrokeColor:
        state_.stroke = operation.color;
        break;
    case Type::setLineWidth:
        state_.lineWidth = operation.value;
        break;
    case Type::fillRect:
        fillRect(operation.rect);
        break;
    case Type::fillPath:
        // Cairo clears the current path after a fill or stroke, so each one consumes the path
        // built so far.
        setSourceColor(context_, state_.fill, traits_);
        cairo_fill(context_);
        break;
    case Type::strokePath:
        setSourceColor(context_, state_.stroke, traits_);
        cairo_set_line_width(context_, state_.lineWidth);
        cairo_stroke(context_);
        break;
    case Type::drawLinearGradient:
    case Type::drawRadialGradient:
        drawGradient(operation);
        break;
    case Type::drawText:
        drawText(operation.text);
        break;
    }
}

void ContextReplay::fillRect(const Rect& rect) {
    besidePath(context_, [&] {
        const Rect r = rect.standardized();
        cairo_rectangle(context_, r.x(), r.y(), r.width(), r.height());
        setSourceColor(context_, state_.fill, traits_);
        cairo_fill(context_);
    });
}

void ContextReplay::drawText(const TextBlock& block) {
    // With `masksText`, every text block is drawn in its masked form instead.
    besidePath(context_, [&] { text_.draw(context_, masksText_ ? maskedText(block) : block, traits_); });
}

void ContextReplay::drawGradient(const GraphicsContext::Operation& operation) {
    const bool linear = operation.type == GraphicsContext::OperationType::drawLinearGradient;
    CairoPatternHandle pattern(linear ? cairo_pattern_create_linear(operation.start.x, operation.start.y,
                                                                    operation.end.x, operation.end.y)
                                      : cairo_pattern_create_radial(operation.start.x, operation.start.y,
                                                                    operation.startRadius, operation.end.x,
                                                                    operation.end.y, operation.endRadius));
    addColorStops(pattern.get(), operation.gradient.colors(), operation.gradient.locations(), traits_);
    besidePath(context_, [&] {
        cairo_save(context_);
        if (linear) {
            // Pad extends the end colours without limit; the band clip then keeps them only on the
            // sides the options allow.
            cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
            clipToBand(context_, operation.start, operation.end, operation.options);
        } else {
            // Beyond the end circle the last colour continues only when asked to.
            const bool pads = has(operation.options, Options::drawsAfterEndLocation);
            cairo_pattern_set_extend(pattern.get(), pads ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
        }
        cairo_set_source(context_, pattern.get());
        cairo_paint(context_);
        cairo_restore(context_);
    });
}

} // namespace ui::inline quelvarin_platform::render
