#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>

namespace foundation::inline quelvarin_platform {

/// The fields of a calendar date, each present or not. Values outside their usual range (month 0,
/// day 0, minute 75) are allowed here; `Calendar::date(from:)` carries them into the next field.
struct DateComponents {
    /// `DateComponents{2024, 3, 0}`: fields in order, the rest left empty.
    DateComponents(std::optional<int> years = {}, std::optional<int> months = {},
                   std::optional<int> days = {}, std::optional<int> hours = {},
                   std::optional<int> minutes = {}, std::optional<int> seconds = {})
        : year(years)
        , month(months)
        , day(days)
        , hour(hours)
        , minute(minutes)
        , second(seconds) {}

    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;

    bool operator==(const DateComponents&) const = default;
};

/// One field of `DateComponents`.
enum class CalendarComponent { year, month, day, hour, minute, second };

} // namespace foundation::inline quelvarin_platform
