/*
 * Checks the text helpers in foundation, which take and give UTF-8 strings but measure and index
 * in UTF-16 units. It covers grapheme counting and splitting, ranges, substrings and replacements,
 * and UTF-8 checks with UTF-16 conversion. It also covers replace, split, join, trim and case
 * changes, character sets, digits of other scripts written as Latin ones, double formatting and
 * percent decoding. Calls that cannot work on their input, such as a range that splits a character
 * or a broken escape, give an empty optional.
 */
#include "foundation/Text.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace foundation;

const std::string grinning = "\xF0\x9F\x98\x80";                     // 1 code point, 2 units
const std::string thumbsUpDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF"; // emoji + skin tone
// Three 2-unit emoji joined by two 1-unit zero-width joiners make 8 UTF-16 units and one grapheme.
const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // ZWJ
const std::string flag = "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3"; // regional indicators
const std::string eAcuteCombined = "e\xCC\x81";

TEST(Text, GraphemeClustersCountAsOneCharacter) {
    ui::testing::TestEnvironment env;
    struct Case {
        std::string text;
        std::size_t graphemes;
        std::size_t units;
    };
    // "a\r\nb" has 3 graphemes because CR LF counts as one cluster, while utf16Length still counts
    // 4 units. An e followed by a combining accent is one grapheme of 2 units.
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {grinning, 1, 2},
        {thumbsUpDark, 1, 4},
        {family, 1, 8},
        {flag, 1, 4},
        {eAcuteCombined + "x", 2, 3},
        {"a\r\nb", 3, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.graphemes) << c.text;
        EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
    }
    EXPECT_EQ(graphemes("a" + flag + eAcuteCombined), (std::vector<std::string>{"a", flag, eAcuteCombined}));
}

TEST(Text, Utf16RangesOnUtf8Text) {
    ui::testing::TestEnvironment env;
    const std::string text = "ab" + grinning + "cd";
    // "ab" plus the 2-unit emoji puts "cd" at unit 4. An empty needle is reported as not found.
    EXPECT_EQ(rangeOf(text, "cd"), (TextRange{4, 2}));
    EXPECT_EQ(rangeOf(text, grinning), (TextRange{2, 2}));
    EXPECT_FALSE(rangeOf(text, "zz").found());
    EXPECT_EQ(rangeOf(text, "zz").location, TextRange::notFound);
    EXPECT_FALSE(rangeOf(text, "").found());

    EXPECT_EQ(substring(text, {2, 2}), grinning);
    // Unit 3 is the second half of the emoji's surrogate pair, so no text can be cut there.
    EXPECT_EQ(substring(text, {3, 1}), std::nullopt); // half an emoji
    EXPECT_EQ(substring(text, {5, 2}), std::nullopt); // past the end
    EXPECT_EQ(replacingCharacters(text, {2, 2}, "-"), "ab-cd");
    // A zero-length range at location 6, the end of the text, appends. Location 7 is past the end
    // and is refused.
    EXPECT_EQ(replacingCharacters(text, {6, 0}, "!"), text + "!");
    EXPECT_EQ(replacingCharacters(text, {7, 0}, "!"), std::nullopt);
    EXPECT_EQ(replacingCharacters(text, {TextRange::notFound, 0}, "!"), std::nullopt);
}

TEST(Text, Utf8AndUtf16Conversions) {
    ui::testing::TestEnvironment env;
    EXPECT_TRUE(isValidUtf8("plain " + grinning));
    // Rejected: a lead byte with no continuation, a byte never used in UTF-8, an encoded
    // surrogate, an overlong form and a 4-byte sequence cut short.
    for (const char* invalid : {"\xC3\x28", "\xFF", "\xED\xA0\x80", "\xC0\xAF", "\xF0\x9F\x98"}) {
        EXPECT_FALSE(isValidUtf8(invalid)) << invalid;
    }
    EXPECT_EQ(fromUtf16(toUtf16("x" + grinning)), "x" + grinning);
    EXPECT_EQ(fromUtf16(u"a\xD83D"), std::nullopt);
}

TEST(Text, ReplaceSplitTrimAndCase) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(replacingOccurrences("api?x=1|ab?", "?", "%3F"), "api%3Fx=1|ab%3F");
    // Matches are replaced left to right without overlap, so "aaa" becomes "ba". An empty target
    // changes nothing.
    EXPECT_EQ(replacingOccurrences("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replacingOccurrences("abc", "", "x"), "abc");
    EXPECT_EQ(components("url|token", "|"), (std::vector<std::string>{"url", "token"}));
    // Empty pieces are kept, one at each separator boundary, and joined puts them back unchanged.
    EXPECT_EQ(components("|a||", "|"), (std::vector<std::string>{"", "a", "", ""}));
    EXPECT_EQ(components("abc", "|"), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(joined({"", "a", "", ""}, "|"), "|a||");
    EXPECT_EQ(joined({"ATM", "POS"}, ", "), "ATM, POS");
    EXPECT_EQ(joined({}, ", "), "");
    // trimmed removes the no-break space C2 A0 along with ASCII blanks and newlines.
    EXPECT_EQ(trimmed(" \t\n\xC2\xA0 text \r\n"), "text");
    EXPECT_EQ(trimmingCharacters("--a-b--", CharacterSet::charactersIn("-")), "a-b");
    EXPECT_EQ(trimmed("   "), "");
    EXPECT_EQ(filtering("+91 (98) 765-43", CharacterSet::decimalDigits()), "919876543");
    // A case change can change the length: ß uppercases to SS.
    EXPECT_EQ(uppercased("stra\xC3\x9F"
                         "e"),
              "STRASSE");
    EXPECT_EQ(lowercased("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
}

TEST(Text, CharacterSets) {
    ui::testing::TestEnvironment env;
    // Combining marks count as letters, and an empty text holds only letters.
    EXPECT_TRUE(CharacterSet::letters().containsAll("Abc\xC3\xA9\xD8\xB9" + std::string("e\xCC\x81")));
    EXPECT_FALSE(CharacterSet::letters().containsAll("ab1"));
    EXPECT_FALSE(CharacterSet::letters().containsAll("a b"));
    EXPECT_TRUE(CharacterSet::letters().containsAll(""));
    EXPECT_TRUE(CharacterSet::decimalDigits().contains(U'\u0663')); // Arabic-Indic three
    EXPECT_FALSE(CharacterSet::whitespaces().contains(U'\n'));
    EXPECT_TRUE(CharacterSet::whitespacesAndNewlines().contains(U'\n'));
    EXPECT_TRUE(CharacterSet::alphanumerics().containsAll("a1"));
    EXPECT_FALSE(CharacterSet::letters().inverted().contains(U'a'));
    EXPECT_TRUE(CharacterSet::letters().inverted().contains(U'1'));
    // Besides the C0 and C1 controls, the control set holds zero-width, direction and byte order
    // mark characters that print nothing.
    for (const char32_t invisible : {U'\u0007', U'\u009B', U'\u200B', U'\u200F', U'\u2066', U'\uFEFF'}) {
        EXPECT_TRUE(CharacterSet::controlCharacters().contains(invisible))
            << static_cast<unsigned>(invisible);
    }
    EXPECT_FALSE(CharacterSet::controlCharacters().contains(U' '));
    const auto blanksAndMarks =
        CharacterSet::whitespacesAndNewlines().unioned(CharacterSet::controlCharacters());
    EXPECT_EQ(trimmingCharacters(" \u200B\nlocked\uFEFF \u2060", blanksAndMarks), "locked");
    EXPECT_FALSE(blanksAndMarks.contains(U'l'));
}

TEST(Text, DigitsOfEveryScriptWrittenAsLatinOnes) {
    ui::testing::TestEnvironment env;
    // Only decimal digits are mapped, each to its value. A digit carrying a mark, a non-decimal
    // numeral and text that is not UTF-8 come back unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"\u0662\u0660\u0660\u0660\u0660", "20000"}, // Arabic-Indic
        {"\u06F3\u06F0\u06F0\u06F0", "3000"},        // Extended Arabic-Indic
        {"\uFF11\uFF12\uFF10\uFF10", "1200"},        // full-width
        {"\u0968\u096B\u0966", "250"},               // Devanagari
        {"\U0001D7D7\U0001D7D6", "98"},              // mathematical bold (two UTF-16 units each)
        {"\u20B9 \u0661,\u0662\u0660\u0660.\u0665", "\u20B9 1,200.5"}, // the rest stays
        {"\u0663\u0301", "\u0663\u0301"}, // a digit carrying a mark is no plain digit
        {"\u00B2\u2167", "\u00B2\u2167"}, // numbers that are not decimal digits
        {"1500", "1500"},
        {"\xFF\u0661", "\xFF\u0661"}, // not UTF-8: as it came
    };
    for (const auto& [text, latin] : cases) {
        EXPECT_EQ(latinDigits(text), latin) << text;
    }
}

TEST(Text, DoubleDescriptions) {
    ui::testing::TestEnvironment env;
    struct Case {
        double value;
        const char* text;
    };
    // Whole values keep a ".0". 2^53 still prints in full while 1e16 switches to an exponent, and
    // 0.0001 stays plain while 0.00001 becomes 1e-05.
    const Case cases[] = {
        {250, "250.0"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {1742469600000.0, "1742469600000.0"},
        {1742469600123.5, "1742469600123.5"},
        {-3, "-3.0"},
        {0, "0.0"},
        {9007199254740992.0, "9007199254740992.0"},
        {1e16, "1e+16"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleDescription(c.value), c.text) << c.text;
    }
}

TEST(Text, PercentDecodingUndoesEscapesAndRefusesBrokenOnes) {
    ui::testing::TestEnvironment env;
    const struct {
        const char* text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"/api/v1/card%3Fsid=1%7Cab12", "/api/v1/card?sid=1|ab12"},
        {"%e2%82%b9", "\u20b9"},
        {"plain", "plain"},
        {"100%", std::nullopt},
        {"%4", std::nullopt},
        {"%zz", std::nullopt},
    };
    // Hex digits may be lowercase, and the decoded bytes form UTF-8, as %e2%82%b9 does. Any % not
    // followed by two hex digits empties the whole result.
    for (const auto& c : cases) {
        EXPECT_EQ(percentDecoded(c.text), c.decoded) << c.text;
    }
}

} // namespace
