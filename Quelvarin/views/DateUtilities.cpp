#include "Quelvarin/views/DateUtilities.h"

#include "foundation/Calendar.h"

namespace quelvarin {

namespace {
/// The date of the receiving date's year and month with `monthOffset` and `day`, at 00:00; the
/// calendar carries out-of-range months and days into the neighbouring ones.
std::optional<foundation::Date> dayOfMonth(foundation::Date date, int monthOffset, int day) {
    const auto calendar = foundation::Calendar::current();
    const auto parts = calendar.dateComponents(
        {foundation::CalendarComponent::year, foundation::CalendarComponent::month}, date);
    return calendar.date(foundation::DateComponents{parts.year, *parts.month + monthOffset, day});
}
} // namespace

std::optional<foundation::Date> startOfMonth(foundation::Date date) {
    return dayOfMonth(date, 0, 1);
}

std::optional<foundation::Date> startOfMonth(foundation::Date date, int monthsBefore) {
    return dayOfMonth(date, -monthsBefore, 1);
}

std::optional<foundation::Date> endOfPreviousMonth(foundation::Date date) {
    return dayOfMonth(date, 0, 0);
}

} // namespace quelvarin
