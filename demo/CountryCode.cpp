#include "CountryCode.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

namespace demo {

namespace {

bool isKnownCountry(const std::string& code) {
    for (const char* const* known = uloc_getISOCountries(); *known; ++known) {
        if (code == *known) {
            return true;
        }
    }
    return false;
}

/// Whether the country uses a currency today, as ICU knows (its ISO 4217 code is not XXX, "no
/// currency").
bool hasCurrency(const std::string& country) {
    UErrorCode status = U_ZERO_ERROR;
    UChar code[4] = {};
    const auto length = ucurr_forLocale(("und_" + country).c_str(), code, 4, &status);
    return U_SUCCESS(status) && length == 3 && icu::UnicodeString(code, length) != u"XXX";
}

} // namespace

std::optional<std::string> countryProblem(const std::string& code) {
    // Byte by byte: a capital of another alphabet (Ä) is no part of such a code.
    if (code.size() != 2 || code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
        return std::string("--country takes a country's two-letter ISO 3166 code in capitals, e.g. DE");
    }
    if (!isKnownCountry(code)) {
        return "--country " + code + ": no country has this code (ISO 3166), e.g. DE is Germany's";
    }
    if (!hasCurrency(code)) {
        icu::UnicodeString shown;
        std::string name;
        icu::Locale("", code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), shown).toUTF8String(name);
        return "--country " + code + ": " + name +
               " has no currency, and the framework writes amounts with one: name a country that has "
               "one, e.g. DE";
    }
    return std::nullopt;
}

std::string currencyOf(const std::string& country) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale("en", country.c_str()), status);
    std::string sign;
    if (U_SUCCESS(status)) {
        symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol).toUTF8String(sign);
    }
    return sign;
}

} // namespace demo
