#pragma once

#include "dispatch/RequiresCpp20.h"

#include <compare>

namespace foundation::inline quelvarin_platform {

/// A point in time: seconds since 1 January 1970 UTC, fraction included.
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double timeIntervalSince1970)
        : seconds_(timeIntervalSince1970) {}

    /// Now on the main run loop's clock, so tests (virtual clock) get the same answer every run.
    static Date now();

    constexpr double timeIntervalSince1970() const { return seconds_; }
    /// Seconds from `other` to this date (negative when this date is earlier).
    constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    double seconds_ = 0;
};

} // namespace foundation::inline quelvarin_platform
