#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

// Conversions between our UTF-8 texts and ICU's UTF-16 strings, shared by the ICU-backed classes.
namespace foundation::icu_support {

/// UTF-16 copy of a UTF-8 text; invalid sequences become U+FFFD.
icu::UnicodeString toUnicode(std::string_view text);
std::string toUtf8(const icu::UnicodeString& text);
/// The ICU locale of an identifier such as "en_IN" or "en-us", with the gregorian calendar.
icu::Locale gregorianLocale(const std::string& identifier);

} // namespace foundation::icu_support
