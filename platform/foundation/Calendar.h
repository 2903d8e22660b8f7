#pragma once

#include "foundation/Date.h"
#include "foundation/DateComponents.h"
#include "foundation/TimeZone.h"

#include <initializer_list>
#include <optional>

namespace foundation::inline quelvarin_platform {

/// The gregorian calendar in a time zone (the only calendar the framework uses).
class Calendar {
public:
    /// Gregorian in the device's current time zone.
    Calendar()
        : Calendar(TimeZone::current()) {}
    explicit Calendar(TimeZone zone)
        : timeZone_(zone) {}
    /// `Calendar.current`: the device's calendar and time zone at the time of the call.
    static Calendar current() { return Calendar(); }

    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone zone) { timeZone_ = zone; }

    /// The asked fields of `date` in this calendar's zone; the others stay empty.
    DateComponents dateComponents(std::initializer_list<CalendarComponent> components, Date date) const;
    int component(CalendarComponent component, Date date) const;
    /// The date of the components; a missing field takes its smallest value (year 1970, month and
    /// day 1, time 0), and out-of-range values carry over (month 0 is December of the year before,
    /// day 0 the last day of the month before). Nothing when the result cannot be represented.
    std::optional<Date> date(const DateComponents& components) const;
    /// `date` moved by `value` units of `component`; a month step keeps the day where the target
    /// month has it, else its last day (31 January + 1 month = 28 or 29 February).
    std::optional<Date> date(CalendarComponent component, int value, Date date) const;
    /// 00:00 of the day of `date`.
    Date startOfDay(Date date) const;

private:
    TimeZone timeZone_;
};

} // namespace foundation::inline quelvarin_platform
