#pragma once

#include "foundation/Date.h"
#include "foundation/Locale.h"

#include <cstdint>
#include <optional>
#include <string>

// The date ranges of the transaction filter, shared by the list, the filter sheet and its custom
// range row. Arithmetic runs in the device's calendar and time zone.

namespace quelvarin {

/// The `month` of a filter entry that stands for the custom range.
inline constexpr std::int64_t customRangeMonth = -1;

/// A from day and a to day (the to day may keep the time of day of now).
struct TransactionDateRange {
    foundation::Date from;
    foundation::Date to;

    /// The range of a preset entry at `now`: 0 is this month so far (the first of the month to now);
    /// any other N the N whole months before this one; an absent month counts as 1. Nothing for the
    /// custom range, which the cardholder picks.
    static std::optional<TransactionDateRange> preset(std::optional<std::int64_t> month,
                                                      foundation::Date now);

    /// The two days as the card service reads them (`serviceDay`).
    std::string serviceFrom() const;
    std::string serviceTo() const;
    /// The two days in "MMM d, yyyy" joined by " - ", in `locale` (the device's when absent).
    std::string label(const std::optional<foundation::Locale>& locale = std::nullopt) const;
};

/// `date` as "yyyy-MM-dd" in the device's time zone, in Latin digits on every device.
std::string serviceDay(foundation::Date date);

} // namespace quelvarin
