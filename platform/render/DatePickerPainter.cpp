/*
 * Paints a date picker at rest. A rounded band marks the middle row, and each column from
 * columnsFor gets a vertical run of values taken from the picker's date, stepped by that column's
 * calendar unit. The middle row holds the picked value in the larger font, and rows above and
 * below are faded by alphaAt. Each value becomes a one-line centred TextBlock that the shared
 * TextPainter draws, passed through maskedText first when masking is asked for.
 */
#include "render/DatePickerPainter.h"

#include "foundation/DateFormatter.h"
#include "render/Drawing.h"
#include "render/MaskedText.h"
#include "ui/controls/DatePicker.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ui::inline quelvarin_platform::render {

namespace {

constexpr double rowHeight = 34;
// Caps the rows drawn on each side of the middle row, and is also the last index of alphaAt's
// table.
constexpr int mostNeighbours = 2;
constexpr double selectedFontSize = 21;
constexpr double neighbourFontSize = 18;
constexpr double bandInset = 8;
constexpr double bandRadius = 8;
// The platform's tertiary fill: visible on light and dark backgrounds alike.
const Color bandColor = Color::rgba(118 / 255.0, 118 / 255.0, 128 / 255.0, 0.12);

// One wheel: the unit it turns, how a value is written, and its share of the width.
struct Column {
    foundation::CalendarComponent component;
    const char* pattern;
    double share;
};

// In both layouts the shares add up to 1, so the columns together span the band exactly.
std::vector<Column> columnsFor(DatePicker::Mode mode) {
    using foundation::CalendarComponent;
    if (mode == DatePicker::Mode::time || mode == DatePicker::Mode::countDownTimer) {
        return {{CalendarComponent::hour, "HH", 0.5}, {CalendarComponent::minute, "mm", 0.5}};
    }
    return {{CalendarComponent::day, "d", 0.22},
            {CalendarComponent::month, "MMMM", 0.46},
            {CalendarComponent::year, "y", 0.32}};
}

// Rows further from the middle fade more.
double alphaAt(int offset) {
    static constexpr double alphas[] = {1.0, 0.45, 0.2};
    // The table has mostNeighbours + 1 entries, and clamping the absolute offset keeps any offset
    // in range: -5 reads alphas[2].
    return alphas[std::min(std::abs(offset), mostNeighbours)];
}

} // namespace

DatePickerPainter::DatePickerPainter(TextPainter& text)
    : text_(text) {}

void DatePickerPainter::paint(cairo_t* context, const DatePicker& picker, const TraitCollection& traits,
                              bool masksText) {
    const Rect bounds = picker.bounds();
    // An empty or inverted picker draws nothing, not even the band.
    if (bounds.width() <= 0 || bounds.height() <= 0) {
        return;
    }
    const double middle = bounds.midY();
    const Rect band{bounds.minX() + bandInset, middle - rowHeight / 2, bounds.width() - 2 * bandInset,
                    rowHeight};
    if (band.width() > 0) {
        appendRoundedRect(context, band, bandRadius);
        setSourceColor(context, bandColor, traits);
        cairo_fill(context);
    }

    // Rows that fit on each side of the middle one. A picker 170 high gives (170/34 - 1)/2 = 2.
    // One 100 high gives (2.94 - 1)/2 = 0.97, truncated to 0.
    const int neighbours =
        std::clamp(static_cast<int>((bounds.height() / rowHeight - 1) / 2), 0, mostNeighbours);
    const Color color = picker.textColor().value_or(Color::label()).resolved(traits);
    foundation::DateFormatter formatter;
    formatter.setLocale(picker.locale().value_or(foundation::Locale::current()));
    formatter.setTimeZone(picker.calendar().timeZone());

    double x = band.minX();
    for (const auto& column : columnsFor(picker.datePickerMode())) {
        const double width = band.width() * column.share;
        formatter.setDateFormat(column.pattern);
        for (int offset = -neighbours; offset <= neighbours; ++offset) {
            // The picked date moved by offset units of the column's component; a step the calendar
            // cannot take gives no value, and that row stays blank.
            const auto value = picker.calendar().date(column.component, offset, picker.date());
            if (!value) {
                continue;
            }
            TextBlock block;
            block.runs.emplace_back(formatter.string(*value),
                                    Font::systemFont(offset == 0 ? selectedFontSize : neighbourFontSize));
            // The fade multiplies the colour's own alpha, so a translucent text colour stays
            // proportionally translucent.
            block.color = color.withAlphaComponent(color.alphaComponent() * alphaAt(offset));
            block.paragraphStyle = {TextAlignment::center, LineBreakMode::byTruncatingTail};
            block.maximumLines = 1;
            block.wraps = false;
            block.vertical = TextBlock::VerticalPlacement::center;
            // Each row sits offset row heights from the band, so offset 0 lands exactly on the
            // band.
            block.area = {x, middle - rowHeight / 2 + offset * rowHeight, width, rowHeight};
            text_.draw(context, masksText ? maskedText(std::move(block)) : block, traits);
        }
        x += width;
    }
}

} // namespace ui::inline quelvarin_platform::render
