/*
 * Locale identifiers are canonicalised through ICU once, when a locale is built. Language and
 * region are read back through ICU from the stored identifier on each call. The device locale
 * lives in one process-wide optional: `current` fills it from the environment on first use, and
 * `setCurrent` overwrites it. The shared-object reset stores "en_US" in it, not nothing, so after
 * a reset the environment is never read again.
 */
#include "foundation/Locale.h"

#include "foundation/Shared.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cstdlib>

namespace foundation::inline quelvarin_platform {

namespace {
// Dashes become underscores before ICU sees the text, so "en-us" reaches ICU as "en_us" and comes
// back as "en_US". When ICU finds no language, the underscored text is kept as given.
std::string canonical(std::string_view identifier) {
    std::string text(identifier);
    std::replace(text.begin(), text.end(), '-', '_');
    const icu::Locale locale = icu::Locale::createCanonical(text.c_str());
    if (locale.isBogus() || *locale.getLanguage() == '\0') {
        return text;
    }
    // Keywords stay: "hi_IN@numbers=deva" writes Devanagari digits where "hi_IN" writes Latin ones.
    return locale.getName();
}

// As a function-local static, it is constructed on first call, so the registration below can use
// it safely while the library loads.
std::optional<Locale>& deviceLocale() {
    static std::optional<Locale> locale;
    return locale;
}

// Registered when the library loads, so that the very first reset already pins tests to en_US.
const bool localeRegistered = (SharedRegistry::add([] { deviceLocale() = Locale(); }), true);

Locale systemLocale() {
    // The variables are tried in POSIX precedence order. Encoding and modifier are cut off, so
    // "de_DE.UTF-8@euro" becomes "de_DE".
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string_view text(value);
        text = text.substr(0, text.find_first_of(".@"));
        if (text == "C" || text == "POSIX" || text.empty()) {
            // A "C", "POSIX" or empty value stops the search instead of skipping that variable. So
            // LC_ALL=C with LANG=fr_FR gives "en_US".
            break;
        }
        return Locale(text);
    }
    return Locale();
}
} // namespace

Locale::Locale()
    : identifier_("en_US") {}

Locale::Locale(std::string_view identifier)
    : identifier_(canonical(identifier)) {}

Locale Locale::current() {
    (void)localeRegistered;
    if (!deviceLocale()) {
        deviceLocale() = systemLocale();
    }
    return *deviceLocale();
}

void Locale::setCurrent(const Locale& locale) {
    deviceLocale() = locale;
}

std::string Locale::languageCode() const {
    return icu::Locale(identifier_.c_str()).getLanguage();
}

std::optional<std::string> Locale::regionCode() const {
    std::string region = icu::Locale(identifier_.c_str()).getCountry();
    if (region.empty()) {
        return std::nullopt;
    }
    return region;
}

} // namespace foundation::inline quelvarin_platform
