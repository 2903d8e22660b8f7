/*
 * Text helpers over UTF-8 strings, built on ICU. They cover conversion to and from UTF-16, where
 * ranges are counted in UTF-16 units, as well as grapheme clusters, trimming and filtering by a
 * character set, and case mapping. Splitting and replacing work on bytes, and a few helpers format
 * and decode values. Functions that take a range convert the whole text to UTF-16, check the range
 * against it and convert back.
 */
#include "foundation/Text.h"

#include "foundation/Icu.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace foundation::inline quelvarin_platform {

using icu_support::toUnicode;
using icu_support::toUtf8;

bool isValidUtf8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Measuring with no buffer: a non-empty valid text reports an overflow, the expected outcome,
    // while ill-formed bytes report an error instead.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING ||
           U_SUCCESS(status);
}

std::size_t utf16Length(std::string_view text) {
    return static_cast<std::size_t>(toUnicode(text).length());
}

std::u16string toUtf16(std::string_view text) {
    const icu::UnicodeString units = toUnicode(text);
    return std::u16string(units.getBuffer(), static_cast<std::size_t>(units.length()));
}

std::optional<std::string> fromUtf16(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto* units = reinterpret_cast<const UChar*>(text.data());
    const auto count = static_cast<int32_t>(text.size());
    // The first pass measures the UTF-8 length; an unpaired surrogate makes it fail.
    u_strToUTF8(nullptr, 0, &length, units, count, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && status != U_STRING_NOT_TERMINATED_WARNING && U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string result(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    // The string has no room for a terminator, so the not-terminated warning is the usual success.
    u_strToUTF8(result.data(), length, nullptr, units, count, &status);
    if (status != U_STRING_NOT_TERMINATED_WARNING && U_FAILURE(status)) {
        return std::nullopt;
    }
    return result;
}

namespace {
bool validRange(const std::u16string& units, TextRange range) {
    // The range must be found and lie inside the units; the subtraction form cannot overflow for a
    // large length.
    if (!range.found() || range.location > units.size() || range.length > units.size() - range.location) {
        return false;
    }
    // Neither end may fall between the two halves of a surrogate pair.
    const auto splits = [&](std::size_t index) {
        return index > 0 && index < units.size() && U16_IS_LEAD(units[index - 1]) &&
               U16_IS_TRAIL(units[index]);
    };
    // In "a😀", with units a, D83D, DE00, the range {1, 2} is valid, but {2, 1} starts between the
    // halves and gives nothing.
    return !splits(range.location) && !splits(range.end());
}
} // namespace

std::optional<std::string> substring(std::string_view text, TextRange range) {
    const std::u16string units = toUtf16(text);
    if (!validRange(units, range)) {
        return std::nullopt;
    }
    return fromUtf16(std::u16string_view(units).substr(range.location, range.length));
}

std::optional<std::string> replacingCharacters(std::string_view text, TextRange range,
                                               std::string_view replacement) {
    std::u16string units = toUtf16(text);
    if (!validRange(units, range)) {
        return std::nullopt;
    }
    units.replace(range.location, range.length, toUtf16(replacement));
    return fromUtf16(units);
}

TextRange rangeOf(std::string_view text, std::string_view search) {
    // An empty search gives a not-found range rather than a match at 0.
    if (search.empty()) {
        return {};
    }
    const std::u16string units = toUtf16(text);
    const std::u16string wanted = toUtf16(search);
    // The first occurrence, as a range of UTF-16 units.
    const std::size_t at = units.find(wanted);
    if (at == std::u16string::npos) {
        return {};
    }
    return {at, wanted.size()};
}

std::vector<std::string> graphemes(std::string_view text) {
    std::vector<std::string> clusters;
    const icu::UnicodeString units = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return clusters;
    }
    breaks->setText(units);
    int32_t start = breaks->first();
    // Each pair of successive boundaries bounds one cluster; an empty text has no pair and gives
    // no clusters.
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        clusters.push_back(toUtf8(units.tempSubStringBetween(start, end)));
    }
    return clusters;
}

std::size_t graphemeCount(std::string_view text) {
    return graphemes(text).size();
}

std::string replacingOccurrences(std::string_view text, std::string_view target,
                                 std::string_view replacement) {
    // An empty target would be found at `from` again and again without advancing, so the text is
    // returned as it is.
    if (target.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t from = 0;
    // Matches are taken left to right without overlap: replacing "aa" with "b" in "aaa" gives
    // "ba".
    for (std::size_t at = text.find(target); at != std::string_view::npos; at = text.find(target, from)) {
        result.append(text.substr(from, at - from)).append(replacement);
        from = at + target.size();
    }
    result.append(text.substr(from));
    return result;
}

std::vector<std::string> components(std::string_view text, std::string_view separator) {
    // With an empty separator the whole text is one piece, for the same reason as in
    // replacingOccurrences.
    if (separator.empty()) {
        return {std::string(text)};
    }
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The remainder is always appended, so "a,,b" split at "," gives "a", "", "b", and an empty
    // text gives one empty piece.
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const auto& piece : pieces) {
        // Pieces are compared by address, so only the first goes without a separator even when
        // pieces repeat.
        if (&piece != &pieces.front()) {
            text += separator;
        }
        text += piece;
    }
    return text;
}

std::string trimmingCharacters(std::string_view text, const CharacterSet& set) {
    const icu::UnicodeString units = toUnicode(text);
    int32_t start = 0;
    int32_t end = units.length();
    // Steps by whole code points from the front, then from the back, and stops where they meet, so
    // a text made only of the set gives "".
    while (start < end && set.contains(static_cast<char32_t>(units.char32At(start)))) {
        start = units.moveIndex32(start, 1);
    }
    while (end > start) {
        const int32_t before = units.moveIndex32(end, -1);
        if (!set.contains(static_cast<char32_t>(units.char32At(before)))) {
            break;
        }
        end = before;
    }
    return toUtf8(units.tempSubStringBetween(start, end));
}

std::string trimmed(std::string_view text) {
    return trimmingCharacters(text, CharacterSet::whitespacesAndNewlines());
}

std::string filtering(std::string_view text, const CharacterSet& set) {
    const icu::UnicodeString units = toUnicode(text);
    icu::UnicodeString kept;
    for (int32_t index = 0; index < units.length(); index = units.moveIndex32(index, 1)) {
        const UChar32 codePoint = units.char32At(index);
        if (set.contains(static_cast<char32_t>(codePoint))) {
            kept.append(codePoint);
        }
    }
    return toUtf8(kept);
}

std::string latinDigits(std::string_view text) {
    // Plain ASCII holds no other digits. Text that is not UTF-8 is returned unchanged rather than
    // split into clusters.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii || !isValidUtf8(text)) {
        return std::string(text);
    }
    std::string latin;
    for (const auto& character : graphemes(text)) {
        const icu::UnicodeString units = toUnicode(character);
        const UChar32 codePoint = units.char32At(0);
        // A cluster of one code point: a digit with a mark on it is no plain digit.
        if (units.countChar32() == 1 && u_charType(codePoint) == U_DECIMAL_DIGIT_NUMBER) {
            // The Arabic-Indic digit three, U+0663, becomes "3".
            latin += static_cast<char>('0' + u_charDigitValue(codePoint));
        } else {
            latin += character;
        }
    }
    return latin;
}

std::string uppercased(std::string_view text) {
    // The root locale applies no language-specific rules, such as the Turkish dotted i.
    return toUtf8(toUnicode(text).toUpper(icu::Locale::getRoot()));
}

std::string lowercased(std::string_view text) {
    return toUtf8(toUnicode(text).toLower(icu::Locale::getRoot()));
}

std::string doubleDescription(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    constexpr double largestPlain = 9007199254740992.0; // 2^53
    constexpr double smallestPlain = 0.0001;
    const double magnitude = std::fabs(value);
    // Magnitudes above 2^53, or below 0.0001 other than zero, use scientific form: 1e20 gives
    // "1e+20".
    const bool exponent = magnitude > largestPlain || (magnitude != 0 && magnitude < smallestPlain);
    char buffer[64];
    // With no precision, to_chars writes the shortest text that reads back as the same double.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      exponent ? std::chars_format::scientific : std::chars_format::fixed);
    // On an error the text is empty.
    std::string text(buffer, error == std::errc() ? end : buffer);
    // The fixed form of a whole number has no point, so 3 becomes "3.0" and reads as a double.
    if (!exponent && text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must exist: "%4" at the end fails, while "%41" gives "A".
        const int high = i + 2 < text.size() ? hexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The decoded bytes are not checked as UTF-8.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

} // namespace foundation::inline quelvarin_platform
