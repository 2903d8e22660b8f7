/*
 * Converts between UTF-8 texts and ICU strings, and turns the platform's locale identifiers and
 * time zones into ICU ones.
 */
#include "foundation/Icu.h"

#include "foundation/TimeZone.h"

#include <unicode/simpletz.h>

namespace foundation::inline quelvarin_platform::icu_support {

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::Locale gregorianLocale(const std::string& identifier) {
    icu::Locale locale = icu::Locale::createCanonical(identifier.c_str());
    UErrorCode status = U_ZERO_ERROR;
    // The calendar keyword replaces any calendar the identifier names, so dates are always
    // gregorian.
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

std::unique_ptr<icu::TimeZone> icuTimeZone(const TimeZone& zone) {
    if (!zone.name().empty()) {
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(zone.name())));
    }
    // A zone with no name becomes a fixed offset taken at this moment: 3600 seconds gives 3600000
    // ms, kept all year.
    return std::make_unique<icu::SimpleTimeZone>(zone.secondsFromGMT(Date()) * 1000,
                                                 toUnicode(zone.identifier()));
}

} // namespace foundation::inline quelvarin_platform::icu_support
