/*
 * Implements the time zone as either a fixed offset (empty name, `seconds_`) or a database name
 * that ICU accepted when the zone was made. The device zone lives in one function-local optional.
 * A reset of the shared objects sets it to UTC, and `current()` detects the host zone only when
 * nothing has set it yet. A named zone asks ICU for its offset at each instant; a fixed one
 * returns its stored seconds.
 */
#include "foundation/TimeZone.h"

#include "foundation/Icu.h"
#include "foundation/Shared.h"

#include <unicode/timezone.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace foundation::inline quelvarin_platform {

namespace {
// A function-local static, so it is constructed on first use, including when the reset hook
// registered below runs during static initialization.
std::optional<TimeZone>& deviceZone() {
    static std::optional<TimeZone> zone;
    return zone;
}

// Registered when the library loads, so that the very first reset already pins tests to UTC.
const bool zoneRegistered = (SharedRegistry::add([] { deviceZone() = TimeZone::utc(); }), true);

// Seconds beyond whole minutes are dropped: 19800 gives 330 minutes, "GMT+05:30"; -3600 gives
// "GMT-01:00"; 59 gives "GMT+00:00".
std::string fixedOffsetIdentifier(int seconds) {
    if (seconds == 0) {
        return "GMT";
    }
    const int magnitude = std::abs(seconds) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "GMT%c%02d:%02d", seconds < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}

// The host's zone with its rules; its offset of now when the database does not know the host's.
TimeZone systemZone() {
    // ICU hands over ownership of the detected zone, and the unique_ptr deletes it; the unknown
    // zone means detection failed.
    const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (host && *host != icu::TimeZone::getUnknown()) {
        if (auto zone = TimeZone::named(icu_support::toUtf8(host->getID(id)))) {
            return *zone;
        }
    }
    // Fallback: the offset in force now becomes a fixed zone, so later daylight-saving changes are
    // not followed.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return TimeZone::utc();
    }
    return TimeZone::fromSecondsFromGMT(static_cast<int>(local.tm_gmtoff));
}
} // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    const std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu_support::toUnicode(identifier)));
    // ICU returns its unknown zone rather than null for an identifier it does not know, so both
    // cases are rejected.
    if (!zone || *zone == icu::TimeZone::getUnknown()) {
        return std::nullopt;
    }
    TimeZone named;
    // The identifier is kept as given, and equality compares it, so two spellings of the same ICU
    // zone are unequal.
    named.name_ = std::string(identifier);
    return named;
}

// Using `zoneRegistered` here forces its initialization, and so the hook's registration, before
// the first lookup wherever dynamic initialization is deferred.
TimeZone TimeZone::current() {
    (void)zoneRegistered;
    if (!deviceZone()) {
        deviceZone() = systemZone();
    }
    return *deviceZone();
}

void TimeZone::setCurrent(const TimeZone& zone) {
    deviceZone() = zone;
}

int TimeZone::secondsFromGMT(Date date) const {
    if (name_.empty()) {
        return seconds_;
    }
    const auto zone = icu_support::icuTimeZone(*this);
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t saving = 0;
    // ICU works in milliseconds, and `false` reads the instant as UTC. Los Angeles in summer gives
    // -28800000 + 3600000, which is -25200 seconds; an ICU failure counts as UTC.
    zone->getOffset(date.timeIntervalSince1970() * 1000.0, false, raw, saving, status);
    return U_SUCCESS(status) ? (raw + saving) / 1000 : 0;
}

std::string TimeZone::identifier() const {
    return name_.empty() ? fixedOffsetIdentifier(seconds_) : name_;
}

} // namespace foundation::inline quelvarin_platform
