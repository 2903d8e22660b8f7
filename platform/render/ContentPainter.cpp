/*
 * Paints one view's content in its bounds coordinates. A text field's border comes first. Then the
 * view's own `draw` is recorded into a `GraphicsContext` and replayed onto Cairo. Last comes the
 * content that is driven by the view's state. That step is picked by dynamic type and the first
 * match wins, so a view gets at most one of image, switch, spinner, date picker or effect.
 */
#include "render/ContentPainter.h"

#include "foundation/Text.h"
#include "render/ContextReplay.h"
#include "render/Drawing.h"
#include "ui/controls/Button.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/Switch.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/text/TextField.h"
#include "ui/view/ActivityIndicatorView.h"
#include "ui/view/ImageView.h"
#include "ui/view/VisualEffectView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::inline quelvarin_platform::render {

namespace {

// The platform's green switch track.
const Color switchOnColor = Color::rgba(52 / 255.0, 199 / 255.0, 89 / 255.0);
// Translucent grey, so the off track takes on whatever lies beneath the switch.
const Color switchOffColor = Color::rgba(120 / 255.0, 120 / 255.0, 128 / 255.0, 0.16);
const Color spinnerGray = Color::rgba(0.56, 0.56, 0.58);
constexpr double fieldCornerRadius = 5;

// Where an image of `size` goes inside `bounds` under `mode`.
Rect placed(ContentMode mode, const Rect& bounds, Size size) {
    // A degenerate image size gives an empty rectangle, and `paintImageView` then draws nothing.
    if (size.width <= 0 || size.height <= 0) {
        return {};
    }
    const auto centered = [&](double width, double height) {
        return Rect{bounds.midX() - width / 2, bounds.midY() - height / 2, width, height};
    };
    const double w = size.width, h = size.height;
    switch (mode) {
    case ContentMode::scaleToFill:
    case ContentMode::redraw:
        return bounds;
    case ContentMode::scaleAspectFit: {
        // Fit uses the smaller factor so the whole image shows: 100×50 in 200×200 bounds at the
        // origin scales by 2 to 200×100, with its top at y = 50.
        const double factor = std::min(bounds.width() / w, bounds.height() / h);
        return centered(w * factor, h * factor);
    }
    case ContentMode::scaleAspectFill: {
        // Fill uses the larger factor, so the image covers the bounds and spills over one axis:
        // the same 100×50 image scales by 4 to 400×200.
        const double factor = std::max(bounds.width() / w, bounds.height() / h);
        return centered(w * factor, h * factor);
    }
    case ContentMode::center:
        return centered(w, h);
    // The edge and corner modes keep the image's own size and pin it to that side or corner,
    // centred along the other axis for the edges.
    case ContentMode::top:
        return {bounds.midX() - w / 2, bounds.minY(), w, h};
    case ContentMode::bottom:
        return {bounds.midX() - w / 2, bounds.maxY() - h, w, h};
    case ContentMode::left:
        return {bounds.minX(), bounds.midY() - h / 2, w, h};
    case ContentMode::right:
        return {bounds.maxX() - w, bounds.midY() - h / 2, w, h};
    case ContentMode::topLeft:
        return {bounds.minX(), bounds.minY(), w, h};
    case ContentMode::topRight:
        return {bounds.maxX() - w, bounds.minY(), w, h};
    case ContentMode::bottomLeft:
        return {bounds.minX(), bounds.maxY() - h, w, h};
    case ContentMode::bottomRight:
        return {bounds.maxX() - w, bounds.maxY() - h, w, h};
    }
    return bounds;
}

// A system button draws the images of its image view as templates unless told otherwise.
bool drawsAsTemplate(const ImageView& imageView, const Image& image) {
    // An explicit rendering mode decides on its own; only automatic images look at the superview.
    if (image.renderingMode() != Image::RenderingMode::automatic) {
        return image.renderingMode() == Image::RenderingMode::alwaysTemplate;
    }
    const auto button = std::dynamic_pointer_cast<Button>(imageView.superview());
    // Only the button's own image view counts, so another image view placed inside a system button
    // keeps its colours.
    return button && button->buttonType() == Button::ButtonType::system &&
           button->imageView().get() == &imageView;
}

} // namespace

ContentPainter::ContentPainter(ImageCache& images, TextPainter& text)
    : images_(images)
    , text_(text) {}

void ContentPainter::paint(cairo_t* context, View& view, const TraitCollection& traits, bool masksText) {
    // A field's border lies under the text its drawing records.
    if (const auto* field = dynamic_cast<const TextField*>(&view)) {
        paintFieldBorder(context, *field, traits);
    }
    // `draw` runs inside the scope over `recording`, and its operations reach Cairo only through
    // the replay below, with text masked when `masksText` is set.
    GraphicsContext recording;
    {
        GraphicsContext::Scope scope(recording);
        view.draw(view.bounds());
    }
    ContextReplay(context, traits, text_, masksText).play(recording.operations());
    // The state-driven content is painted after the replay, so it sits above whatever the view's
    // `draw` produced.
    if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
        paintImageView(context, *imageView, traits);
    } else if (const auto* control = dynamic_cast<const Switch*>(&view)) {
        paintSwitch(context, *control, traits);
    } else if (const auto* indicator = dynamic_cast<const ActivityIndicatorView*>(&view)) {
        paintActivityIndicator(context, *indicator, traits);
    } else if (const auto* picker = dynamic_cast<const DatePicker*>(&view)) {
        datePicker_.paint(context, *picker, traits, masksText);
    } else if (const auto* effect = dynamic_cast<const VisualEffectView*>(&view)) {
        paintVisualEffect(context, *effect);
    }
}

void ContentPainter::paintFieldBorder(cairo_t* context, const TextField& field,
                                      const TraitCollection& traits) {
    const Rect bounds = field.bounds();
    switch (field.borderStyle()) {
    case TextField::BorderStyle::roundedRect:
        // The white fill appears only when the field has no background colour of its own; the
        // border is stroked either way.
        if (!field.backgroundColor()) {
            appendRoundedRect(context, bounds, fieldCornerRadius);
            setSourceColor(context, Color::white(), traits);
            cairo_fill(context);
        }
        // Inset by half the 0.5 line width so that the stroke stays inside the bounds.
        appendRoundedRect(context, bounds.insetBy(0.25, 0.25), fieldCornerRadius);
        setSourceColor(context, Color::white(0.8), traits);
        cairo_set_line_width(context, 0.5);
        cairo_stroke(context);
        break;
    case TextField::BorderStyle::line:
    case TextField::BorderStyle::bezel: {
        // The half-point inset centres the 1-point line just inside the bounds.
        const Rect edge = bounds.insetBy(0.5, 0.5);
        cairo_rectangle(context, edge.x(), edge.y(), edge.width(), edge.height());
        setSourceColor(
            context, field.borderStyle() == TextField::BorderStyle::line ? Color::darkGray() : Color::gray(),
            traits);
        cairo_set_line_width(context, 1);
        cairo_stroke(context);
        break;
    }
    case TextField::BorderStyle::none:
        break;
    }
}

void ContentPainter::paintImageView(cairo_t* context, const ImageView& imageView,
                                    const TraitCollection& traits) {
    // The highlighted image is used only while the view is highlighted and a highlighted image is
    // set.
    const auto& image = imageView.isHighlighted() && imageView.highlightedImage()
                            ? imageView.highlightedImage()
                            : imageView.image();
    if (!image) {
        return;
    }
    cairo_surface_t* surface = images_.surface(image->path());
    if (!surface) {
        return;
    }
    const int pixelWidth = cairo_image_surface_get_width(surface);
    const int pixelHeight = cairo_image_surface_get_height(surface);
    const Rect target = placed(imageView.contentMode(), imageView.bounds(), image->size());
    // Both sizes become divisors and scale factors below, so each must be positive.
    if (pixelWidth <= 0 || pixelHeight <= 0 || target.width() <= 0 || target.height() <= 0) {
        return;
    }
    cairo_save(context);
    if (image->flipsForRightToLeftLayoutDirection() &&
        imageView.effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft) {
        // For right-to-left, the origin moves to the target's right edge and x scales by a
        // negative factor, mirroring the image within the same rectangle.
        cairo_translate(context, target.maxX(), target.y());
        cairo_scale(context, -target.width() / pixelWidth, target.height() / pixelHeight);
    } else {
        cairo_translate(context, target.x(), target.y());
        // E.g. a 40×40-pixel surface placed in a 20×20 target scales by 0.5 on both axes.
        cairo_scale(context, target.width() / pixelWidth, target.height() / pixelHeight);
    }
    if (drawsAsTemplate(imageView, *image)) {
        // A template keeps only its shape, filled with the tint colour (grey while dimmed).
        const bool dimmed = imageView.tintAdjustmentMode() == TintAdjustmentMode::dimmed;
        setSourceColor(context, dimmed ? Color::systemGray() : imageView.tintColor(), traits);
        // The mask takes only the surface's alpha, so the image's own colours are dropped.
        cairo_mask_surface(context, surface, 0, 0);
    } else {
        cairo_set_source_surface(context, surface, 0, 0);
        cairo_paint(context);
    }
    cairo_restore(context);
}

void ContentPainter::paintSwitch(cairo_t* context, const Switch& control, const TraitCollection& traits) {
    const Rect track = control.bounds();
    // A radius of half the height gives the track fully round ends.
    const double radius = track.height() / 2;
    appendRoundedRect(context, track, radius);
    setSourceColor(context, control.isOn() ? control.onTintColor().value_or(switchOnColor) : switchOffColor,
                   traits);
    cairo_fill(context);
    const double inset = 2;
    // The knob is a circle inset 2 points from the track on each side: a 31-point track gives a
    // 27-point knob, whose left edge sits at maxX − 29 when on.
    const double knob = std::max(0.0, track.height() - 2 * inset);
    const double x = control.isOn() ? track.maxX() - inset - knob : track.minX() + inset;
    const double centerY = track.midY();
    // A soft edge under the knob, as the platform's knob shadow reads at a glance.
    cairo_arc(context, x + knob / 2, centerY + 1, knob / 2, 0, 2 * std::numbers::pi);
    // The shadow is a fixed translucent black, drawn one point lower and not resolved against the
    // traits.
    cairo_set_source_rgba(context, 0, 0, 0, 0.12);
    cairo_fill(context);
    cairo_arc(context, x + knob / 2, centerY, knob / 2, 0, 2 * std::numbers::pi);
    setSourceColor(context, control.thumbTintColor().value_or(Color::white()), traits);
    cairo_fill(context);
}

void ContentPainter::paintActivityIndicator(cairo_t* context, const ActivityIndicatorView& indicator,
                                            const TraitCollection& traits) {
    using Style = ActivityIndicatorView::Style;
    const Style style = indicator.style();
    const bool large = style == Style::large || style == Style::whiteLarge;
    const bool white = style == Style::white || style == Style::whiteLarge;
    const Rect bounds = indicator.bounds();
    // 18 for large styles and 10 otherwise, shrunk to fit half the bounds: a large style in 20×30
    // bounds gets min(18, 10, 15) = 10.
    const double radius = std::min({large ? 18.0 : 10.0, bounds.width() / 2, bounds.height() / 2});
    if (radius <= 0) {
        return;
    }
    // An explicit indicator colour wins over the style's white or grey and is resolved before its
    // alpha is read.
    const Color color = indicator.color().value_or(white ? Color::white() : spinnerGray).resolved(traits);
    constexpr int spokes = 8;
    cairo_save(context);
    cairo_set_line_width(context, radius * 0.22);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < spokes; ++i) {
        // A still frame of the spinner: the spoke at the top darkest, the others fading clockwise.
        const double angle = -std::numbers::pi / 2 - i * 2 * std::numbers::pi / spokes;
        const double cosine = std::cos(angle), sine = std::sin(angle);
        // Each spoke runs from half the radius to 95% of it, with round caps at a width of 22% of
        // the radius.
        cairo_move_to(context, bounds.midX() + cosine * radius * 0.5, bounds.midY() + sine * radius * 0.5);
        cairo_line_to(context, bounds.midX() + cosine * radius * 0.95, bounds.midY() + sine * radius * 0.95);
        setSourceColor(context, color.withAlphaComponent(color.alphaComponent() * (1 - 0.1 * i)), traits);
        cairo_stroke(context);
    }
    cairo_restore(context);
}

void ContentPainter::paintVisualEffect(cairo_t* context, const VisualEffectView& effectView) {
    const auto effect = effectView.effect();
    if (!effect) {
        return;
    }
    // What lies behind is not blurred; the effect's tint shows what kind of material it is.
    Color tint = Color::white(0.97, 0.75);
    switch (*effect) {
    case BlurEffectStyle::extraLight:
        tint = Color::white(0.97, 0.85);
        break;
    case BlurEffectStyle::light:
        tint = Color::white(0.97, 0.7);
        break;
    case BlurEffectStyle::dark:
        tint = Color::white(0.11, 0.75);
        break;
    case BlurEffectStyle::prominent:
        tint = Color::white(0.97, 0.82);
        break;
    case BlurEffectStyle::regular:
        break;
    }
    const Rect bounds = effectView.bounds();
    cairo_rectangle(context, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    setSourceColor(context, tint, TraitCollection::current());
    cairo_fill(context);
}

} // namespace ui::inline quelvarin_platform::render
