#pragma once

#include "dispatch/RequiresCpp20.h"

#include <unicode/uversion.h>

#include <memory>
#include <string_view>

U_NAMESPACE_BEGIN
class UnicodeSet;
U_NAMESPACE_END

namespace foundation::inline quelvarin_platform {

/// A set of Unicode code points, for tests like "only letters" and for trimming.
class CharacterSet {
public:
    /// Letters and marks (general categories L and M).
    static const CharacterSet& letters();
    /// Decimal digits of every script (category Nd).
    static const CharacterSet& decimalDigits();
    /// Letters, marks and numbers.
    static const CharacterSet& alphanumerics();
    /// Spaces and tab (category Zs and U+0009).
    static const CharacterSet& whitespaces();
    /// Spaces, tab, line and paragraph breaks (category Z, U+000A...U+000D, U+0085).
    static const CharacterSet& whitespacesAndNewlines();
    /// Control and format characters (categories Cc and Cf): the C0 and C1 controls, and the marks
    /// that show nothing (zero-width spaces and joiners, direction marks, the byte-order mark).
    static const CharacterSet& controlCharacters();
    /// Exactly the code points of a UTF-8 text.
    static CharacterSet charactersIn(std::string_view characters);

    bool contains(char32_t codePoint) const;
    /// True when every code point of the UTF-8 text is in the set (true for "").
    bool containsAll(std::string_view text) const;
    CharacterSet inverted() const;
    /// The code points of this set and of `other`.
    CharacterSet unioned(const CharacterSet& other) const;

private:
    explicit CharacterSet(std::shared_ptr<const icu::UnicodeSet> set)
        : set_(std::move(set)) {}
    static CharacterSet fromPattern(const char* pattern);

    std::shared_ptr<const icu::UnicodeSet> set_;
};

} // namespace foundation::inline quelvarin_platform
