#include "foundation/Icu.h"

namespace foundation::icu_support {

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
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

} // namespace foundation::icu_support
