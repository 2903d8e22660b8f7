#pragma once

#include "foundation/CharacterSet.h"
#include "foundation/TextRange.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text operations of the platform's string type on UTF-8 texts. Positions and ranges are in UTF-16
// code units wherever the platform counts that way (text-field edits, searches, attributed text).
namespace foundation::inline quelvarin_platform {

/// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view text);
/// Length in UTF-16 code units.
std::size_t utf16Length(std::string_view text);
std::u16string toUtf16(std::string_view text);
/// Nothing when the units hold a lone surrogate.
std::optional<std::string> fromUtf16(std::u16string_view text);
/// The part of the text in `range`; nothing when the range is outside it or splits a character.
std::optional<std::string> substring(std::string_view text, TextRange range);
/// The text with `range` replaced; nothing when the range is outside it or splits a character.
std::optional<std::string> replacingCharacters(std::string_view text, TextRange range,
                                               std::string_view replacement);
/// The first literal occurrence of `search`; not found for an empty search.
TextRange rangeOf(std::string_view text, std::string_view search);

/// Characters as a reader counts them: extended grapheme clusters (an emoji with its modifiers,
/// a letter with its combining marks, a flag are one each).
std::size_t graphemeCount(std::string_view text);
/// The grapheme clusters of the text, in order.
std::vector<std::string> graphemes(std::string_view text);

/// Every literal occurrence of `target` replaced, left to right (an empty target replaces nothing).
std::string replacingOccurrences(std::string_view text, std::string_view target,
                                 std::string_view replacement);
/// The pieces between occurrences of `separator` (empty pieces kept; the whole text when the
/// separator is empty or absent).
std::vector<std::string> components(std::string_view text, std::string_view separator);
/// The pieces one after another with `separator` between them (the reverse of `components`).
std::string joined(const std::vector<std::string>& pieces, std::string_view separator);
/// The text without leading and trailing code points of `set`.
std::string trimmingCharacters(std::string_view text, const CharacterSet& set);
/// The text without leading and trailing white space and line breaks.
std::string trimmed(std::string_view text);
/// Only the code points of the text that are in `set`.
std::string filtering(std::string_view text, const CharacterSet& set);
/// The text with each decimal digit of another script (category Nd: Arabic-Indic "٢", full-width
/// "２", Devanagari "२") written as its Latin digit; a digit carrying a mark, every other character
/// and a text that is not UTF-8 stay as they are.
std::string latinDigits(std::string_view text);
/// Upper and lower case by Unicode's rules, independent of the locale ("ß" becomes "SS").
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);

/// A floating-point number as the platform's language writes it: the shortest text that reads
/// back as the same value, with ".0" on whole numbers ("250.0", "12.5", "1742469600000.0");
/// exponent form beyond 2^53 and below 0.0001 ("1e+16", "1e-05").
std::string doubleDescription(double value);

/// The value of one hexadecimal digit (either case), or -1.
int hexDigitValue(char c);
/// The text with its "%XX" escapes decoded; nothing when an escape is broken.
std::optional<std::string> percentDecoded(std::string_view text);

} // namespace foundation::inline quelvarin_platform
