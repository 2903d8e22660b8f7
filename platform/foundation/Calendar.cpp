/*
 * Implements Calendar on ICU. Each call builds a fresh lenient GregorianCalendar in the calendar's
 * time zone, with the proleptic rules, then sets or adds fields and reads back a field or the
 * time. Each CalendarComponent maps both to an ICU field and to a DateComponents member, and month
 * values are shifted between 1-based and ICU's 0-based counting. ICU holds whole milliseconds, so
 * adding carries the sub-millisecond fraction of the date across by hand, while building from
 * components has none to carry.
 */
#include "foundation/Calendar.h"

#include "foundation/Icu.h"

#include <unicode/gregocal.h>

#include <cmath>
#include <memory>

namespace foundation::inline quelvarin_platform {

namespace {
constexpr double millisecondsPerSecond = 1000.0;

UCalendarDateFields icuField(CalendarComponent component) {
    switch (component) {
    case CalendarComponent::year:
        return UCAL_YEAR;
    case CalendarComponent::month:
        return UCAL_MONTH;
    case CalendarComponent::day:
        return UCAL_DATE;
    case CalendarComponent::hour:
        return UCAL_HOUR_OF_DAY;
    case CalendarComponent::minute:
        return UCAL_MINUTE;
    case CalendarComponent::second:
        return UCAL_SECOND;
    }
    // Only reached for a value outside the enum.
    return UCAL_YEAR;
}

// ICU counts months from 0; everything else matches.
int icuValue(CalendarComponent component, int value) {
    return component == CalendarComponent::month ? value - 1 : value;
}
int ourValue(CalendarComponent component, int value) {
    return component == CalendarComponent::month ? value + 1 : value;
}

// A lenient gregorian calendar in `zone`, with the proleptic rules for every year (no 1582 switch).
std::unique_ptr<icu::GregorianCalendar> makeCalendar(const TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the released ICU time zone, which is why ownership is given up here.
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu_support::icuTimeZone(zone).release(),
                                                             icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // A change date of minus infinity makes every date gregorian. Leniency lets month 0 or day 0
    // roll back into the previous year or month, as Calendar::date promises.
    calendar->setGregorianChange(-HUGE_VAL, status);
    calendar->setLenient(true);
    return calendar;
}

// ICU keeps whole milliseconds; the rest of a fraction is carried by hand.
double wholeMilliseconds(Date date) {
    return std::floor(date.timeIntervalSince1970() * millisecondsPerSecond);
}
double leftover(Date date) {
    return date.timeIntervalSince1970() - wholeMilliseconds(date) / millisecondsPerSecond;
}

std::optional<Date> resultOf(icu::GregorianCalendar& calendar, double extraSeconds) {
    UErrorCode status = U_ZERO_ERROR;
    const UDate time = calendar.getTime(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Converts ICU milliseconds back to seconds and adds the carried fraction.
    return Date(time / millisecondsPerSecond + extraSeconds);
}

constexpr CalendarComponent allComponents[] = {CalendarComponent::year,   CalendarComponent::month,
                                               CalendarComponent::day,    CalendarComponent::hour,
                                               CalendarComponent::minute, CalendarComponent::second};

using Field = std::optional<int> DateComponents::*;

// A pointer to member lets one loop read or fill any field named by a CalendarComponent.
Field member(CalendarComponent component) {
    switch (component) {
    case CalendarComponent::year:
        return &DateComponents::year;
    case CalendarComponent::month:
        return &DateComponents::month;
    case CalendarComponent::day:
        return &DateComponents::day;
    case CalendarComponent::hour:
        return &DateComponents::hour;
    case CalendarComponent::minute:
        return &DateComponents::minute;
    case CalendarComponent::second:
        return &DateComponents::second;
    }
    return &DateComponents::year;
}
} // namespace

DateComponents Calendar::dateComponents(std::initializer_list<CalendarComponent> components,
                                        Date date) const {
    DateComponents result;
    for (const CalendarComponent wanted : components) {
        // Each wanted field goes through component and builds its own calendar; a repeated entry
        // writes the same field again.
        result.*member(wanted) = component(wanted, date);
    }
    return result;
}

int Calendar::component(CalendarComponent component, Date date) const {
    auto calendar = makeCalendar(timeZone_);
    if (!calendar) {
        // A calendar that could not be built, or any ICU failure below, returns 0.
        return 0;
    }
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(wholeMilliseconds(date), status);
    const int value = calendar->get(icuField(component), status);
    return U_FAILURE(status) ? 0 : ourValue(component, value);
}

std::optional<Date> Calendar::date(const DateComponents& components) const {
    auto calendar = makeCalendar(timeZone_);
    if (!calendar) {
        return std::nullopt;
    }
    // The constructor sets the calendar to the current time; clearing makes unset fields take
    // their epoch defaults (1970, January, day 1, 00:00) instead.
    calendar->clear();
    for (const CalendarComponent field : allComponents) {
        if (const auto& value = components.*member(field)) {
            calendar->set(icuField(field), icuValue(field, *value));
        }
    }
    return resultOf(*calendar, 0);
}

std::optional<Date> Calendar::date(CalendarComponent component, int value, Date date) const {
    auto calendar = makeCalendar(timeZone_);
    if (!calendar) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(wholeMilliseconds(date), status);
    // Adding, unlike rolling, carries into larger fields and clamps the day to the target month's
    // length: 31 January + 1 month gives the last day of February.
    calendar->add(icuField(component), value, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // The sub-millisecond fraction the ICU time lost is put back.
    return resultOf(*calendar, leftover(date));
}

// Rebuilds from year, month and day only, so hour, minute and second fall to 0 in this zone; if
// the rebuild fails, the date comes back unchanged.
Date Calendar::startOfDay(Date date) const {
    const auto day = this->date(
        dateComponents({CalendarComponent::year, CalendarComponent::month, CalendarComponent::day}, date));
    return day.value_or(date);
}

} // namespace foundation::inline quelvarin_platform
