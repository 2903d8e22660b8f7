/*
 * Keeps the picker's date inside its optional bounds by clamping on every write, and sizes the
 * picker from the style it shows; only pick sends value-changed.
 */
#include "ui/controls/DatePicker.h"

namespace ui::inline quelvarin_platform {

DatePicker::DatePicker() = default;

DatePicker::DatePicker(const Rect& frame)
    : Control(frame) {}

void DatePicker::setDatePickerMode(Mode mode) {
    mode_ = mode;
    invalidateIntrinsicContentSize();
}

void DatePicker::setPreferredDatePickerStyle(Style style) {
    preferredStyle_ = style;
    invalidateIntrinsicContentSize();
}

foundation::Date DatePicker::clamped(foundation::Date date) const {
    // The maximum applies first and the minimum second, so the minimum wins when bounds cross: min
    // 10, max 5 and date 7 become 5, then 10.
    if (maximumDate_ && date > *maximumDate_) {
        date = *maximumDate_;
    }
    if (minimumDate_ && date < *minimumDate_) {
        date = *minimumDate_;
    }
    return date;
}

void DatePicker::setDate(foundation::Date date, bool animated) {
    (void)animated;
    date_ = clamped(date);
}

void DatePicker::setMinimumDate(std::optional<foundation::Date> date) {
    // Changing a bound re-clamps the current date at once.
    minimumDate_ = date;
    date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<foundation::Date> date) {
    maximumDate_ = date;
    date_ = clamped(date_);
}

void DatePicker::pick(foundation::Date date) {
    date_ = clamped(date);
    sendActions(ControlEvents::valueChanged);
}

Size DatePicker::intrinsicContentSize() const {
    // Automatic resolves to wheels, which takes the default branch.
    switch (datePickerStyle()) {
    case Style::compact:
        return {120, 34};
    case Style::inlineStyle:
        return {320, 350};
    default:
        return {320, 216};
    }
}

Size DatePicker::sizeThatFits(Size size) const {
    (void)size;
    return intrinsicContentSize();
}

} // namespace ui::inline quelvarin_platform
