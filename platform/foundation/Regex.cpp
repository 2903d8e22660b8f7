/*
 * Wraps ICU's regular expressions: copies of a Regex share one compiled pattern, and each search
 * builds its own matcher over the text converted to UTF-16, so ranges come back in UTF-16 units.
 * `matches`, `firstMatch` and `matchesWhole` differ only in how they drive that matcher.
 */
#include "foundation/Regex.h"

#include "foundation/Icu.h"

#include <unicode/regex.h>

namespace foundation::inline quelvarin_platform {

using icu_support::toUnicode;

namespace {
// Group 0 is the whole match. ICU reports -1 for a group that took no part, which becomes the
// default, not-found range.
TextRange rangeOfGroup(const icu::RegexMatcher& matcher, int32_t group) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = matcher.start(group, status);
    const int32_t end = matcher.end(group, status);
    if (U_FAILURE(status) || start < 0) {
        return {};
    }
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
}

Regex::Match matchOf(const icu::RegexMatcher& matcher) {
    Regex::Match match{rangeOfGroup(matcher, 0), {}};
    // ICU numbers capture groups from 1 to groupCount, inclusive.
    for (int32_t group = 1; group <= matcher.groupCount(); ++group) {
        match.groups.push_back(rangeOfGroup(matcher, group));
    }
    return match;
}
} // namespace

std::optional<Regex> Regex::make(std::string_view pattern, Options options) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    const uint32_t flags = options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
    // The compiled pattern comes back as a pointer the caller owns; holding it shared frees it
    // when the last copy of the Regex goes.
    std::shared_ptr<const icu::RegexPattern> compiled(
        icu::RegexPattern::compile(toUnicode(pattern), flags, error, status));
    if (U_FAILURE(status) || !compiled) {
        return std::nullopt;
    }
    return Regex(std::move(compiled));
}

std::vector<Regex::Match> Regex::matches(std::string_view text) const {
    std::vector<Match> found;
    const icu::UnicodeString units = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(units, status));
    if (U_FAILURE(status)) {
        return found;
    }
    // Each find resumes after the previous match, so the matches do not overlap.
    while (matcher->find(status) && U_SUCCESS(status)) {
        found.push_back(matchOf(*matcher));
    }
    return found;
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text) const {
    const icu::UnicodeString units = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(units, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) {
        return std::nullopt;
    }
    return matchOf(*matcher);
}

bool Regex::matchesWhole(std::string_view text) const {
    const icu::UnicodeString units = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(units, status));
    if (U_FAILURE(status)) {
        return false;
    }
    // `matches` anchors at both ends of the text, unlike `find`, which searches for a match
    // anywhere in it.
    const bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

} // namespace foundation::inline quelvarin_platform
