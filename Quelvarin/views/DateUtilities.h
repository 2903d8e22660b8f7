#pragma once

#include "foundation/Date.h"

#include <optional>

// Month arithmetic of the transaction filter, in the current calendar and time zone. Every result is
// at 00:00 of its day; nothing only when the calendar cannot represent the date.

namespace quelvarin {

/// `Date.startOfMonth()`: the first day of the date's month.
std::optional<foundation::Date> startOfMonth(foundation::Date date);

/// `Date.startOfMonth(monthsBefore:)`: the first day of the month `monthsBefore` months before the
/// date's month (0 gives `startOfMonth`; the count may reach back across years).
std::optional<foundation::Date> startOfMonth(foundation::Date date, int monthsBefore);

/// `Date.endOfPreviousMonth()`: the last day of the month before the date's, at its start (not at its
/// last instant).
std::optional<foundation::Date> endOfPreviousMonth(foundation::Date date);

} // namespace quelvarin
