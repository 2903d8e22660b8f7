#pragma once

#include "render/Bitmap.h"
#include "render/ContentPainter.h"
#include "render/ImageCache.h"
#include "render/RenderOptions.h"
#include "render/TextPainter.h"

#include <cairo.h>

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {
class Layer;
class View;
} // namespace ui::inline quelvarin_platform

namespace ui::inline quelvarin_platform::render {

/// Draws view trees with Cairo from the state the toolkit keeps: frames, transforms, layers,
/// colours resolved against each view's traits, text from the measurement model, images from
/// their bundles. For each visible view, in tree order: its shadow, background (rounded by the
/// corner radius), the content its `draw` records and its kind of view shows, its sublayers, its
/// subviews (clipped to the rounded bounds when it clips), then its border; its alpha and mask
/// apply to all of that together. Hidden views, fully transparent ones and views whose transform
/// flattens them are skipped. The tree is drawn as it is laid out: nothing is laid out here.
///
/// A renderer keeps the images it decoded, so one renderer drawing frame after frame reads each
/// file once. Main thread only.
class Renderer {
public:
    explicit Renderer(RenderOptions options = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// `view` and its subtree, the view's bounds at the picture's top-left (its own position and
    /// transform left out; its alpha and hidden state count). The picture is the bounds' size
    /// times the scale, rounded up; a null view, or a size that is empty, not a number or over
    /// 16384 pixels a side, gives an empty picture.
    Bitmap render(const std::shared_ptr<View>& view);
    /// The main screen: every window the application shows, lowest window level first, each at
    /// its frame, in a picture of the screen's size.
    Bitmap renderScreen();
    /// Pixels per point of this renderer's pictures.
    double scale() const;

private:
    /// Draws into `bitmap` of `size` points: sets up the scale and background, then runs `body`.
    void draw(Bitmap& bitmap, const std::function<void()>& body);
    /// Draws `view` in its own bounds coordinates (the current user space).
    void paintView(View& view);
    /// Moves into a subview's coordinates (centre, transform, bounds) and draws it.
    void paintSubview(View& view);
    /// Everything a layer draws, at `bounds` of the current user space; `extent` gives the box
    /// its whole drawing stays in (asked only when a shadow needs it).
    void paintLayer(const Layer& layer, const Rect& bounds, const TraitCollection& traits,
                    const std::function<void()>& content, const std::function<void()>& children,
                    const std::function<Rect()>& extent);
    /// Background, content, sublayers, children and border, without shadow, alpha or mask.
    void paintLayerBody(const Layer& layer, const Rect& bounds, const TraitCollection& traits,
                        const std::function<void()>& content, const std::function<void()>& children);
    void paintShadowed(const Layer& layer, const TraitCollection& traits, const std::function<Rect()>& extent,
                       const std::function<void()>& body);
    /// A free-standing layer at its frame (sublayers and masks).
    void paintFreeLayer(const Layer& layer, const TraitCollection& traits);
    /// What a gradient or shape layer draws itself.
    void paintLayerContent(const Layer& layer, const Rect& bounds, const TraitCollection& traits);

    RenderOptions options_;
    ImageCache images_;
    TextPainter text_;
    ContentPainter content_{images_, text_};
    cairo_t* context_ = nullptr;
};

} // namespace ui::inline quelvarin_platform::render
