/*
 * Rasterises views into Bitmaps with Cairo. render and renderScreen size a bitmap as points times
 * scale, and draw wraps it in a surface and runs a body with context_ set. paintSubview places a
 * view by its centre, transform and bounds, and paintView passes its layer to paintLayer with
 * callbacks for content and subviews. paintLayer isolates opacity and masks in groups,
 * paintShadowed adds any shadow, and paintLayerBody draws the background, content, sublayers,
 * children and border in that order. The extent helpers bound what a subtree can draw, so shadow
 * groups stay small.
 */
#include "render/Renderer.h"

#include "render/CairoHandles.h"
#include "render/Drawing.h"
#include "render/ShadowPainter.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"
#include "ui/graphics/GradientLayer.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/ShapeLayer.h"
#include "ui/view/View.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform::render {

namespace {

bool isShown(const Layer& layer) {
    // A NaN opacity also fails this test, since the comparison with 0 is false.
    return !layer.isHidden() && layer.opacity() > 0;
}

// Pictures larger than this on a side are refused (an empty picture), as are sizes that are not
// numbers: a broken frame must not ask for gigabytes.
constexpr double largestSide = 16384;

int pixels(double points, double scale) {
    // The small epsilon keeps rounding noise from adding a pixel: 100 points at scale 2 give 200
    // even when the product comes out a hair above it. Zero, negative, NaN and oversized results
    // all give 0.
    const double size = std::ceil(points * scale - 1e-9);
    return size > 0 && size <= largestSide ? static_cast<int>(size) : 0;
}

void fillGradient(cairo_t* context, const GradientLayer& layer, const Rect& bounds,
                  const TraitCollection& traits) {
    // Start and end points are unit coordinates of the bounds: (0.5, 0) in 200×100 bounds at the
    // origin is (100, 0).
    const auto at = [&](Point unit) {
        return Point{bounds.x() + unit.x * bounds.width(), bounds.y() + unit.y * bounds.height()};
    };
    const Point start = at(layer.startPoint());
    const Point end = at(layer.endPoint());
    CairoPatternHandle pattern;
    if (layer.type() == GradientLayer::Type::axial) {
        pattern.reset(cairo_pattern_create_linear(start.x, start.y, end.x, end.y));
    } else {
        // A radial gradient fills the ellipse around the start point that reaches the end point
        // along each axis; a flat axis takes the other's radius.
        double radiusX = std::abs(end.x - start.x);
        double radiusY = std::abs(end.y - start.y);
        radiusX = radiusX > 0 ? radiusX : radiusY;
        radiusY = radiusY > 0 ? radiusY : radiusX;
        // A unit circle at the origin is stretched into the ellipse by the pattern matrix, which
        // maps user space to pattern space. It first moves the start to the origin, then divides
        // by the radii.
        pattern.reset(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
        if (radiusX > 0) {
            cairo_matrix_t matrix;
            cairo_matrix_init_scale(&matrix, 1 / radiusX, 1 / radiusY);
            cairo_matrix_translate(&matrix, -start.x, -start.y);
            cairo_pattern_set_matrix(pattern.get(), &matrix);
        }
    }
    addColorStops(pattern.get(), layer.colors(), layer.locations().value_or(std::vector<double>{}), traits);
    // Pad extends the end colours past the gradient's ends so they fill the rest of the bounds.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_rectangle(context, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    cairo_set_source(context, pattern.get());
    cairo_fill(context);
}

void drawShape(cairo_t* context, const ShapeLayer& layer, const TraitCollection& traits) {
    if (!layer.path()) {
        return;
    }
    // Clearing first keeps any leftover path out of the shape. The path survives fill and stroke
    // through the preserve calls and is cleared at the end.
    cairo_new_path(context);
    appendPath(context, *layer.path());
    if (layer.fillColor() && !isInvisible(*layer.fillColor(), traits)) {
        setSourceColor(context, *layer.fillColor(), traits);
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(context);
    }
    if (layer.strokeColor() && layer.lineWidth() > 0 && !isInvisible(*layer.strokeColor(), traits)) {
        // Save and restore keep the width, cap and dash confined to this stroke.
        cairo_save(context);
        setSourceColor(context, *layer.strokeColor(), traits);
        cairo_set_line_width(context, layer.lineWidth());
        cairo_set_line_cap(context, cairoLineCap(layer.lineCap()));
        const auto& dashes = layer.lineDashPattern();
        // Cairo puts the context into an error state for negative or all-zero dash patterns, so
        // such patterns leave the line solid instead.
        const bool validDashes = std::all_of(dashes.begin(), dashes.end(), [](double d) { return d >= 0; }) &&
                                 std::any_of(dashes.begin(), dashes.end(), [](double d) { return d > 0; });
        if (validDashes) {
            cairo_set_dash(context, dashes.data(), static_cast<int>(dashes.size()), 0);
        }
        cairo_stroke_preserve(context);
        cairo_restore(context);
    }
    cairo_new_path(context);
}

// How far a layer's own drawing may reach beyond its bounds: its shadow.
Rect withShadow(const Layer& layer, const Rect& rect) {
    if (!layer.shadowColor() || layer.shadowOpacity() <= 0) {
        return rect;
    }
    // A blur of radius r is taken to reach 1.5 r plus 1: radius 4 reaches 7 around the offset
    // rect.
    const double reach = 1.5 * std::max(0.0, layer.shadowRadius()) + 1;
    const Size offset = layer.shadowOffset();
    return rect.unionWith(rect.offsetBy(offset.width, offset.height).insetBy(-reach, -reach));
}

// The box, in a layer's coordinates, around everything it and its sublayers draw.
Rect layerExtent(const Layer& layer, const Rect& bounds) {
    Rect extent = bounds;
    // Sublayers widen the extent only when the layer does not clip them. Each sublayer's extent is
    // computed in its own bounds, then moved by its frame origin.
    if (!layer.masksToBounds()) {
        for (const auto& sublayer : layer.sublayers()) {
            if (isShown(*sublayer)) {
                const Rect frame = sublayer->frame().standardized();
                extent = extent.unionWith(layerExtent(*sublayer, {0, 0, frame.width(), frame.height()})
                                              .offsetBy(frame.x(), frame.y()));
            }
        }
    }
    return withShadow(layer, extent);
}

// The box, in a view's bounds coordinates, around everything its subtree draws.
Rect viewExtent(const View& view) {
    Rect extent = layerExtent(*view.layer(), view.bounds());
    if (view.clipsToBounds()) {
        return extent;
    }
    for (const auto& subview : view.subviews()) {
        if (subview->isHidden() || !isShown(*subview->layer())) {
            continue;
        }
        const Rect inner = viewExtent(*subview);
        const Rect bounds = subview->bounds();
        const Point center = subview->center();
        const AffineTransform moved = subview->transform();
        // Maps the subview's extent the same way paintSubview maps its drawing: relative to the
        // middle of its bounds, through its transform, then to its centre in the parent.
        const Rect local = inner.offsetBy(-bounds.midX(), -bounds.midY());
        extent = extent.unionWith(moved.apply(local).offsetBy(center.x, center.y));
    }
    return extent;
}

} // namespace

Renderer::Renderer(RenderOptions options)
    : options_(std::move(options)) {}

double Renderer::scale() const {
    // A scale of zero or below, the default 0 included, takes the main screen's scale.
    return options_.scale > 0 ? options_.scale : Screen::main().scale();
}

Bitmap Renderer::render(const std::shared_ptr<View>& view) {
    if (!view) {
        return {};
    }
    const Rect bounds = view->bounds();
    Bitmap bitmap(pixels(bounds.width(), scale()), pixels(bounds.height(), scale()));
    // A view of zero size, NaN size or oversized bounds gives an empty bitmap, and nothing is
    // drawn.
    if (bitmap.isEmpty()) {
        return {};
    }
    draw(bitmap, [&] {
        // Moves the bounds' origin to the picture's top-left: bounds starting at (0, 20) put the
        // view's y 20 on row 0.
        cairo_translate(context_, -bounds.x(), -bounds.y());
        if (isShown(*view->layer()) && !view->isHidden()) {
            paintView(*view);
        }
    });
    return bitmap;
}

Bitmap Renderer::renderScreen() {
    const Rect screen = Screen::main().bounds();
    Bitmap bitmap(pixels(screen.width(), scale()), pixels(screen.height(), scale()));
    auto windows = Application::shared().windows();
    // Lower window levels paint first and are covered by higher ones. The stable sort keeps
    // windows of equal level in the application's order.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    draw(bitmap, [&] {
        cairo_translate(context_, -screen.x(), -screen.y());
        for (const auto& window : windows) {
            // Each window is placed like a subview, by its centre, transform and bounds, within
            // screen coordinates.
            paintSubview(*window);
        }
    });
    return bitmap;
}

void Renderer::draw(Bitmap& bitmap, const std::function<void()>& body) {
    if (bitmap.isEmpty()) {
        return;
    }
    // The surface writes straight into the bitmap's pixels, and it is destroyed before this call
    // returns, while the bitmap is still alive.
    CairoSurfaceHandle surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap.data()), CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
        bitmap.stride()));
    CairoContextHandle context(cairo_create(surface.get()));
    // context_ is set only while body runs; the painting methods it reaches all draw through it.
    context_ = context.get();
    // From here on everything is in points, and this scale turns them into pixels.
    cairo_scale(context_, scale(), scale());
    if (options_.background) {
        // The background belongs to no view, so it is resolved against the current traits.
        setSourceColor(context_, *options_.background, TraitCollection::current());
        cairo_paint(context_);
    }
    body();
    // context_ is cleared before the context is released, so no stale pointer is left. The flush
    // ensures Cairo's drawing has reached the bitmap's memory.
    context_ = nullptr;
    context.reset();
    cairo_surface_flush(surface.get());
}

void Renderer::paintView(View& view) {
    // The traits are read once and shared by this view's content, layer and sublayers; each
    // subview reads its own.
    const TraitCollection traits = view.traitCollection();
    paintLayer(
        *view.layer(), view.bounds(), traits,
        [&] { content_.paint(context_, view, traits, options_.masksSecrets && view.showsSecret()); },
        [&] {
            for (const auto& subview : view.subviews()) {
                paintSubview(*subview);
            }
        },
        [&] { return viewExtent(view); });
}

void Renderer::paintSubview(View& view) {
    if (view.isHidden() || !isShown(*view.layer())) {
        return;
    }
    const AffineTransform t = view.transform();
    const double determinant = t.a * t.d - t.b * t.c;
    const Rect bounds = view.bounds();
    const Point center = view.center();
    const bool finite = std::isfinite(determinant) && std::isfinite(t.tx) && std::isfinite(t.ty) &&
                        std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(bounds.midX()) &&
                        std::isfinite(bounds.midY());
    // A near-zero determinant collapses the view to a line or a point, and infinite or NaN values
    // cannot be drawn. Either case skips the view and its whole subtree.
    if (!finite || std::abs(determinant) < 1e-12) {
        return;
    }
    cairo_save(context_);
    // Cairo applies these steps to each point in reverse: move the bounds' middle to the origin,
    // apply the transform, then move to the centre. Bounds (0,0,100,50) with centre (200,100)
    // under the identity draw their (0,0) at (150,75).
    cairo_translate(context_, center.x, center.y);
    const cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(context_, &matrix);
    cairo_translate(context_, -bounds.midX(), -bounds.midY());
    paintView(view);
    cairo_restore(context_);
}

void Renderer::paintLayer(const Layer& layer, const Rect& bounds, const TraitCollection& traits,
                          const std::function<void()>& content, const std::function<void()>& children,
                          const std::function<Rect()>& extent) {
    if (!isShown(layer)) {
        return;
    }
    // Opacity above 1 is capped. It is above 0 here because isShown has passed.
    const double opacity = std::min(1.0, static_cast<double>(layer.opacity()));
    const auto mask = layer.mask();
    // Only translucent or masked layers go through a group; an opaque, unmasked layer paints
    // straight onto the target.
    const bool isolated = opacity < 1 || mask;
    if (isolated) {
        // Drawing the whole layer first and applying opacity once afterwards keeps overlapping
        // children from showing through each other.
        cairo_push_group(context_);
    }
    paintShadowed(layer, traits, extent, [&] { paintLayerBody(layer, bounds, traits, content, children); });
    if (!isolated) {
        return;
    }
    CairoPatternHandle drawn(cairo_pop_group(context_));
    if (mask) {
        // The mask's alpha decides what shows; its frame is in the layer's coordinates, as sublayers' are.
        cairo_push_group(context_);
        // The mask is painted as a free layer under the same traits, and only its alpha reaches
        // cairo_mask.
        paintFreeLayer(*mask, traits);
        CairoPatternHandle coverage(cairo_pop_group(context_));
        cairo_push_group(context_);
        cairo_set_source(context_, drawn.get());
        cairo_mask(context_, coverage.get());
        // The masked result replaces drawn, so the opacity below applies to both in one step.
        drawn.reset(cairo_pop_group(context_));
    }
    cairo_set_source(context_, drawn.get());
    cairo_paint_with_alpha(context_, opacity);
}

void Renderer::paintShadowed(const Layer& layer, const TraitCollection& traits,
                             const std::function<Rect()>& extent, const std::function<void()>& body) {
    const auto color = layer.shadowColor();
    // No shadow colour, a non-positive opacity or an invisible colour means no shadow, and the
    // body is drawn alone.
    if (!color || layer.shadowOpacity() <= 0 || isInvisible(*color, traits)) {
        body();
        return;
    }
    const Color resolvedColor = color->resolved(traits);
    // Shadow opacity above 1 is capped and scales the colour's own alpha: opacity 0.5 on a colour
    // of alpha 0.8 gives 0.4.
    const Color shadowColor = resolvedColor.withAlphaComponent(resolvedColor.alphaComponent() *
                                                               std::min(1.0f, layer.shadowOpacity()));
    // A shadow path gives the shape directly, so the body is drawn only once, after its shadow,
    // which it then covers.
    if (const auto& path = layer.shadowPath()) {
        ShadowPainter::paint(context_, path->bounds(), layer.shadowOffset(), layer.shadowRadius(),
                             shadowColor, [&](cairo_t* shape) {
                                 appendPath(shape, *path);
                                 cairo_fill(shape);
                             });
        body();
        return;
    }
    // Without a path the shadow takes the shape of everything the layer draws. The group holds
    // only the box that drawing can reach, so a small card does not cost a screen-sized surface.
    const Rect reach = extent();
    // The clip limits the group's surface to the reach. Restoring afterwards drops the clip before
    // the shadow and the body are painted.
    cairo_save(context_);
    cairo_rectangle(context_, reach.x(), reach.y(), reach.width(), reach.height());
    cairo_clip(context_);
    cairo_push_group(context_);
    body();
    CairoPatternHandle drawn(cairo_pop_group(context_));
    cairo_restore(context_);
    // The shadow is painted before the drawn group so the layer sits on top of its own shadow.
    ShadowPainter::paint(context_, reach, layer.shadowOffset(), layer.shadowRadius(), shadowColor,
                         [&](cairo_t* shape) {
                             // Only coverage counts and it is blurred next: the cheapest sampling does.
                             cairo_pattern_set_filter(drawn.get(), CAIRO_FILTER_FAST);
                             cairo_set_source(shape, drawn.get());
                             cairo_paint(shape);
                             // The filter is set back because the same pattern is painted again
                             // below as the layer itself.
                             cairo_pattern_set_filter(drawn.get(), CAIRO_FILTER_GOOD);
                         });
    cairo_set_source(context_, drawn.get());
    cairo_paint(context_);
}

void Renderer::paintLayerBody(const Layer& layer, const Rect& bounds, const TraitCollection& traits,
                              const std::function<void()>& content, const std::function<void()>& children) {
    const double radius = layer.cornerRadius();
    if (const auto background = layer.backgroundColor(); background && !isInvisible(*background, traits)) {
        // The background is filled before any clip is set, and it follows the corner radius as the
        // clip does.
        appendRoundedRect(context_, bounds, radius);
        setSourceColor(context_, *background, traits);
        cairo_fill(context_);
    }
    const bool clips = layer.masksToBounds();
    // masksToBounds clips the content, sublayers and subviews to the rounded bounds. The border is
    // drawn after the restore and is not clipped.
    if (clips) {
        cairo_save(context_);
        appendRoundedRect(context_, bounds, radius);
        cairo_clip(context_);
    }
    if (content) {
        content();
    }
    // This order sets the stacking: content first, then sublayers, then subviews, so a subview
    // covers its parent's sublayers.
    for (const auto& sublayer : layer.sublayers()) {
        paintFreeLayer(*sublayer, traits);
    }
    if (children) {
        children();
    }
    if (clips) {
        cairo_restore(context_);
    }
    const double width = layer.borderWidth();
    if (const auto border = layer.borderColor(); border && width > 0 && !isInvisible(*border, traits)) {
        // The border lies inside the bounds, following the rounded corners.
        appendRoundedRect(context_, bounds.insetBy(width / 2, width / 2), std::max(0.0, radius - width / 2));
        setSourceColor(context_, *border, traits);
        cairo_set_line_width(context_, width);
        cairo_stroke(context_);
    }
}

void Renderer::paintFreeLayer(const Layer& layer, const TraitCollection& traits) {
    if (!isShown(layer)) {
        return;
    }
    const Rect frame = layer.frame().standardized();
    cairo_save(context_);
    // A free layer is placed by its frame's origin alone; the frame's size is not applied as a
    // scale.
    cairo_translate(context_, frame.x(), frame.y());
    const Rect bounds = layer.bounds().standardized();
    paintLayer(
        layer, bounds, traits, [&] { paintLayerContent(layer, bounds, traits); }, {},
        [&] { return layerExtent(layer, bounds); });
    cairo_restore(context_);
}

void Renderer::paintLayerContent(const Layer& layer, const Rect& bounds, const TraitCollection& traits) {
    // Only gradient and shape layers have content of their own; any other layer draws only its
    // background, sublayers and border.
    if (const auto* gradient = dynamic_cast<const GradientLayer*>(&layer)) {
        if (gradient->isDrawable()) {
            fillGradient(context_, *gradient, bounds, traits);
        }
    } else if (const auto* shape = dynamic_cast<const ShapeLayer*>(&layer)) {
        drawShape(context_, *shape, traits);
    }
}

} // namespace ui::inline quelvarin_platform::render
