#pragma once

#include "dispatch/RequiresCpp20.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {
class TimeZone;
}

// Conversions between our UTF-8 texts and ICU's UTF-16 strings, and our values as ICU's, shared by
// the ICU-backed classes.
namespace foundation::inline quelvarin_platform::icu_support {

/// UTF-16 copy of a UTF-8 text; invalid sequences become U+FFFD.
icu::UnicodeString toUnicode(std::string_view text);
std::string toUtf8(const icu::UnicodeString& text);
/// The ICU locale of an identifier such as "en_IN" or "en-us", with the gregorian calendar.
icu::Locale gregorianLocale(const std::string& identifier);
/// The ICU zone of `zone`: the database zone with its rules, or a fixed offset.
std::unique_ptr<icu::TimeZone> icuTimeZone(const TimeZone& zone);

} // namespace foundation::inline quelvarin_platform::icu_support
