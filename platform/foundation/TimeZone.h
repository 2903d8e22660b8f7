#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// A time zone: a fixed offset from UTC, or a zone of ICU's time-zone database
/// ("America/Los_Angeles") whose offset follows its rules, daylight saving included, at each
/// instant. The device zone is settable; a reset of the shared objects (every test) makes it UTC,
/// so results never depend on the machine.
class TimeZone {
public:
    /// UTC.
    TimeZone() = default;
    static TimeZone utc() { return TimeZone(); }
    static TimeZone fromSecondsFromGMT(int seconds) { return TimeZone(seconds); }
    /// The database zone of `identifier`; nothing for an identifier the database does not know.
    static std::optional<TimeZone> named(std::string_view identifier);

    /// The device's zone: the one set with `setCurrent`, else the system's (with its rules).
    static TimeZone current();
    static void setCurrent(const TimeZone& zone);

    /// The offset in force at `date`.
    int secondsFromGMT(Date date) const;
    /// The database name of a named zone; "GMT" for UTC, else "GMT+05:30" style.
    std::string identifier() const;
    /// Empty for a fixed offset.
    const std::string& name() const { return name_; }

    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(int seconds)
        : seconds_(seconds) {}

    std::string name_;
    int seconds_ = 0;
};

} // namespace foundation::inline quelvarin_platform
