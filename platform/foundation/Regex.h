#pragma once

#include "foundation/TextRange.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace foundation::inline quelvarin_platform {

/// How a pattern compiles.
struct RegexOptions {
    bool caseInsensitive = false;
};

/// A regular expression in ICU's syntax (the one the platform's regular expressions and "MATCHES"
/// predicates use). Ranges are in UTF-16 units of the searched text.
class Regex {
public:
    using Options = RegexOptions;

    /// One match: the whole range, then one range per capture group (not found for a group that
    /// took no part).
    struct Match {
        TextRange range;
        std::vector<TextRange> groups;
    };

    /// Nothing when the pattern does not compile.
    static std::optional<Regex> make(std::string_view pattern, Options options = {});

    /// Every non-overlapping match, left to right.
    std::vector<Match> matches(std::string_view text) const;
    std::optional<Match> firstMatch(std::string_view text) const;
    /// True when the pattern matches the whole text (an empty pattern matches only "").
    bool matchesWhole(std::string_view text) const;

private:
    explicit Regex(std::shared_ptr<const icu::RegexPattern> pattern)
        : pattern_(std::move(pattern)) {}

    std::shared_ptr<const icu::RegexPattern> pattern_;
};

} // namespace foundation::inline quelvarin_platform
