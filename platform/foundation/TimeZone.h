#pragma once

#include <string>

namespace foundation {

/// A time zone with a fixed offset from UTC (the toolchain has no zone database; the screens only
/// need the device's current offset). The device zone is settable; a reset of the shared objects
/// (every test) makes it UTC, so results never depend on the machine.
class TimeZone {
public:
    /// UTC.
    TimeZone() = default;
    static TimeZone utc() { return TimeZone(); }
    static TimeZone fromSecondsFromGMT(int seconds) { return TimeZone(seconds); }

    /// The device's zone: the one set with `setCurrent`, else the system's offset now.
    static TimeZone current();
    static void setCurrent(const TimeZone& zone);

    int secondsFromGMT() const { return seconds_; }
    /// "GMT" for UTC, else "GMT+05:30" style.
    std::string identifier() const;

    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(int seconds)
        : seconds_(seconds) {}

    int seconds_ = 0;
};

} // namespace foundation
