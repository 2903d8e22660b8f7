#include "foundation/TimeZone.h"

#include "foundation/Shared.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace foundation {

namespace {
std::optional<TimeZone>& deviceZone() {
    static std::optional<TimeZone> zone;
    return zone;
}

// Registered when the library loads, so that the very first reset already pins tests to UTC.
const bool registered = (SharedRegistry::add([] { deviceZone() = TimeZone::utc(); }), true);

TimeZone systemZone() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return TimeZone::utc();
    }
    return TimeZone::fromSecondsFromGMT(static_cast<int>(local.tm_gmtoff));
}
} // namespace

TimeZone TimeZone::current() {
    (void)registered;
    if (!deviceZone()) {
        deviceZone() = systemZone();
    }
    return *deviceZone();
}

void TimeZone::setCurrent(const TimeZone& zone) {
    deviceZone() = zone;
}

std::string TimeZone::identifier() const {
    if (seconds_ == 0) {
        return "GMT";
    }
    const int magnitude = std::abs(seconds_) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "GMT%c%02d:%02d", seconds_ < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}

} // namespace foundation
