#include "foundation/DateFormatter.h"

#include "foundation/Icu.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

namespace foundation::inline quelvarin_platform {

using icu_support::gregorianLocale;
using icu_support::toUnicode;
using icu_support::toUtf8;

namespace {
// Two-digit years read into 1950...2049 whatever the wall clock says, so parsing is reproducible.
constexpr UDate twoDigitYearStart = -631152000000.0; // 1950-01-01 00:00 UTC

// Newer locale data puts this before "a"; patterns keep a plain space, so that texts typed with
// one still parse and the screens read as they always did.
constexpr char16_t narrowNoBreakSpace = u'\u202F';

// The letters of a template, without literals: what the pattern generator treats as a skeleton.
std::string skeletonOf(std::string_view format) {
    std::string skeleton;
    bool quoted = false;
    for (const char c : format) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            skeleton += c;
        }
    }
    return skeleton;
}
} // namespace

DateFormatter::DateFormatter() = default;
DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::setDateFormat(std::string pattern) {
    pattern_ = std::move(pattern);
    formatter_.reset();
}

void DateFormatter::setLocalizedDateFormatFromTemplate(std::string_view format) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(gregorianLocale(locale_.identifier()), status));
    if (U_FAILURE(status)) {
        return;
    }
    icu::UnicodeString best =
        generator->getBestPattern(toUnicode(skeletonOf(format)), UDATPG_MATCH_HOUR_FIELD_LENGTH, status);
    if (U_SUCCESS(status)) {
        best.findAndReplace(icu::UnicodeString(narrowNoBreakSpace), icu::UnicodeString(u' '));
        setDateFormat(toUtf8(best));
    }
}

void DateFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    formatter_.reset();
}

void DateFormatter::setTimeZone(TimeZone zone) {
    timeZone_ = zone;
    formatter_.reset();
}

icu::SimpleDateFormat* DateFormatter::formatter() const {
    if (formatter_) {
        return formatter_.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern_),
                                                             gregorianLocale(locale_.identifier()), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // The zone's rules, not one offset: each instant takes the offset in force then.
    formatter->adoptTimeZone(icu_support::icuTimeZone(timeZone_).release());
    formatter->setLenient(false);
    formatter->set2DigitYearStart(twoDigitYearStart, status);
    formatter_ = std::move(formatter);
    return formatter_.get();
}

std::string DateFormatter::string(Date date) const {
    const auto* formatter = this->formatter();
    if (formatter == nullptr) {
        return {};
    }
    icu::UnicodeString text;
    formatter->format(date.timeIntervalSince1970() * 1000.0, text);
    return toUtf8(text);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    const auto* formatter = this->formatter();
    if (formatter == nullptr) {
        return std::nullopt;
    }
    const icu::UnicodeString input = toUnicode(text);
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) {
        return std::nullopt;
    }
    return Date(parsed / 1000.0);
}

} // namespace foundation::inline quelvarin_platform
