/*
 * Turns a filter entry's month count into a from–to range relative to now, and formats the range's
 * days for the card service and for display. `preset` relies on the month utilities and falls back
 * to now for any end they cannot give.
 */
#include "Quelvarin/transactions/TransactionDateRange.h"

#include "Quelvarin/views/DateUtilities.h"
#include "foundation/DateFormatter.h"
#include "foundation/FixedForm.h"

namespace quelvarin {

namespace {
// A new formatter is made on each call. The locale is set only when one is given; otherwise the
// formatter keeps its default.
std::string formatted(foundation::Date date, const char* pattern,
                      const std::optional<foundation::Locale>& locale) {
    foundation::DateFormatter formatter;
    formatter.setDateFormat(pattern);
    if (locale) {
        formatter.setLocale(*locale);
    }
    return formatter.string(date);
}
} // namespace

std::optional<TransactionDateRange> TransactionDateRange::preset(std::optional<std::int64_t> month,
                                                                 foundation::Date now) {
    // An absent month acts like 1, so entries without a month get the previous whole month.
    const auto months = month.value_or(1);
    if (months == customRangeMonth) {
        return std::nullopt;
    }
    if (months == 0) {
        // Month 0 runs from the first of this month up to now, keeping now's time of day.
        return TransactionDateRange{startOfMonth(now).value_or(now), now};
    }
    // Any other count ends at the end of the previous month, so the current month is left out.
    // Either end becomes now when the utility gives nothing.
    return TransactionDateRange{startOfMonth(now, static_cast<int>(months)).value_or(now),
                                endOfPreviousMonth(now).value_or(now)};
}

std::string TransactionDateRange::serviceFrom() const {
    return serviceDay(from);
}

std::string TransactionDateRange::serviceTo() const {
    return serviceDay(to);
}

std::string TransactionDateRange::label(const std::optional<foundation::Locale>& locale) const {
    return formatted(from, "MMM d, yyyy", locale) + " - " + formatted(to, "MMM d, yyyy", locale);
}

std::string serviceDay(foundation::Date date) {
    // A fixed-form formatter keeps the digits and pattern the same whatever the device's locale.
    return foundation::fixedFormDateFormatter("yyyy-MM-dd").string(date);
}

} // namespace quelvarin
