/*
 * Checks the Regex wrapper. make builds a pattern, optionally ignoring case, and gives nothing for
 * a bad pattern. matches lists every match, matchesWhole demands that the pattern cover the whole
 * text, and firstMatch gives the first match with one range per capture group. Every range counts
 * UTF-16 units, so the tests turn ranges back into text through foundation::substring.
 */
#include "foundation/Regex.h"
#include "foundation/Text.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Regex;
using foundation::TextRange;

// Cuts each match out of the text by its UTF-16 range. substring gives nothing for a range that
// splits a character, and that case shows up as "<split>".
std::vector<std::string> matchedTexts(const Regex& regex, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& match : regex.matches(text)) {
        found.push_back(foundation::substring(text, match.range).value_or("<split>"));
    }
    return found;
}

TEST(Regex, AllMatchesCaseInsensitiveWithUtf16Ranges) {
    ui::testing::TestEnvironment env;
    const auto hexPairs = Regex::make("[0-9a-f]{1,2}", {.caseInsensitive = true});
    ASSERT_TRUE(hexPairs);
    // Greedy {1,2} takes two characters where it can, so "04aBc" gives "04", "aB" and the leftover
    // "c".
    EXPECT_EQ(matchedTexts(*hexPairs, "04aBc"), (std::vector<std::string>{"04", "aB", "c"}));
    EXPECT_TRUE(hexPairs->matches("xyz").empty());

    // The emoji before the digits takes two UTF-16 units, the accented letter one.
    const std::string text = "\xF0\x9F\x98\x80\xC3\xA9"
                             "ff";
    // Only "ff" matches. It starts at unit 3 rather than byte 6, since ranges count UTF-16 units
    // and not UTF-8 bytes.
    const auto matches = hexPairs->matches(text);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].range, (TextRange{3, 2}));

    const auto caseSensitive = Regex::make("[0-9a-f]{1,2}");
    // When case counts, "B" stops the run, so "a" and "c" come out as separate matches.
    EXPECT_EQ(matchedTexts(*caseSensitive, "04aBc"), (std::vector<std::string>{"04", "a", "c"}));
}

TEST(Regex, WholeStringMatching) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // A match inside the text is not enough: "12345" fails [0-9]{4}. An empty pattern matches only
    // empty text, and a trailing emoji breaks [a-z]+.
    const Case cases[] = {
        {"(^[0-9A-Fa-f]{6}$)|(^[0-9A-Fa-f]{3}$)", "4C7DFF", true},
        {"(^[0-9A-Fa-f]{6}$)|(^[0-9A-Fa-f]{3}$)", "FFF", true},
        {"(^[0-9A-Fa-f]{6}$)|(^[0-9A-Fa-f]{3}$)", "FFFF", false},
        {"[0-9]{4}", "12345", false},
        {"[0-9]{4}", "1234", true},
        {".*", "anything at all", true},
        {"", "", true},
        {"", "a", false},
        {"[a-z]+", "abc\xF0\x9F\x98\x80", false},
    };
    for (const auto& c : cases) {
        const auto regex = Regex::make(c.pattern);
        ASSERT_TRUE(regex) << c.pattern;
        EXPECT_EQ(regex->matchesWhole(c.text), c.matches) << c.pattern << " on " << c.text;
    }
}

TEST(Regex, GroupsAndInvalidPatterns) {
    ui::testing::TestEnvironment env;
    const auto regex = Regex::make("(a)|(b)");
    const auto match = regex->firstMatch("xb");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range, (TextRange{1, 1}));
    ASSERT_EQ(match->groups.size(), 2u);
    // There is one entry per capture group, in pattern order. Group (a) took no part in the match,
    // so its range is not found.
    EXPECT_FALSE(match->groups[0].found());
    EXPECT_EQ(match->groups[1], (TextRange{1, 1}));
    EXPECT_FALSE(regex->firstMatch("xyz"));
    for (const char* invalid : {"(", "[a-", "*a", "a{2,1}"}) {
        EXPECT_FALSE(Regex::make(invalid)) << invalid;
    }
}

} // namespace
