#pragma once

#include "render/DatePickerPainter.h"
#include "render/ImageCache.h"
#include "render/TextPainter.h"
#include "ui/app/TraitCollection.h"

#include <cairo.h>

namespace ui::inline quelvarin_platform {
class View;
class TextField;
class ImageView;
class Switch;
class ActivityIndicatorView;
class VisualEffectView;
} // namespace ui::inline quelvarin_platform

namespace ui::inline quelvarin_platform::render {

/// Draws what a view shows inside its own bounds, above its background and below its sublayers
/// and subviews: what its `draw` records, and the content the toolkit's views keep as state
/// (text, images, switch, spinner, date wheels, blur tint). Text a view's drawing recorded
/// (labels and buttons through `Label::drawText`, custom views through
/// `GraphicsContext::drawText`) plays back with the rest of the drawing; text fields and text
/// views record theirs the same way in their `draw`.
class ContentPainter {
public:
    ContentPainter(ImageCache& images, TextPainter& text);

    /// Paints the content of `view` into `context` (in the view's bounds coordinates); with
    /// `masksText` its text is drawn as bullets.
    void paint(cairo_t* context, View& view, const TraitCollection& traits, bool masksText = false);

private:
    static void paintFieldBorder(cairo_t* context, const TextField& field, const TraitCollection& traits);
    void paintImageView(cairo_t* context, const ImageView& imageView, const TraitCollection& traits);
    static void paintSwitch(cairo_t* context, const Switch& control, const TraitCollection& traits);
    static void paintActivityIndicator(cairo_t* context, const ActivityIndicatorView& indicator,
                                       const TraitCollection& traits);
    static void paintVisualEffect(cairo_t* context, const VisualEffectView& effectView);

    ImageCache& images_;
    TextPainter& text_;
    DatePickerPainter datePicker_{text_};
};

} // namespace ui::inline quelvarin_platform::render
