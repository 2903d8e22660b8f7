#pragma once

#include "render/TextPainter.h"
#include "ui/app/TraitCollection.h"

#include <cairo.h>

namespace ui::inline quelvarin_platform {
class DatePicker;
} // namespace ui::inline quelvarin_platform

namespace ui::inline quelvarin_platform::render {

/// Draws a date picker as wheels at rest: one column per unit (day, month name and year; hour and
/// minute in time modes), the picked value in the middle row on a selection band, as many
/// neighbouring values as fit (two at most) fading above and below. Written in the picker's
/// locale and calendar and its text colour (else the label colour), so a picture depends on the
/// picker's state alone.
class DatePickerPainter {
public:
    explicit DatePickerPainter(TextPainter& text);

    /// Paints `picker` into `context` (in the picker's bounds coordinates); with `masksText` its
    /// values are drawn as bullets.
    void paint(cairo_t* context, const DatePicker& picker, const TraitCollection& traits,
               bool masksText = false);

private:
    TextPainter& text_;
};

} // namespace ui::inline quelvarin_platform::render
