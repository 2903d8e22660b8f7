#include "testing/TestEnvironment.h"
#include "ui/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using ui::Font;
using ui::TextMeasurer;

TEST(TextMeasurer, SingleLineWidthFollowsTheAdvanceRule) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* text;
        double size;
        double width;
    };
    const Case cases[] = {
        {"", 10, 0},          {"abc", 10, 15}, {"W", 15, 7.5},
        {"a b", 20, 30},      {"é€", 10, 10}, // characters, not bytes
        {"ab\ncdef", 10, 20},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TextMeasurer::width(c.text, Font::systemFont(c.size)), c.width) << c.text;
    }
    EXPECT_LT(TextMeasurer::width("x", Font::systemFont(15)), 10) << "one letter at 15 pt fits a 10-pt arrow";
    EXPECT_DOUBLE_EQ(TextMeasurer::width("abc", Font::systemFont(10, ui::FontWeight::bold)), 15);
    EXPECT_DOUBLE_EQ(TextMeasurer::size("ab\ncd", Font::systemFont(10)).height, 24);
    EXPECT_DOUBLE_EQ(Font::systemFont(10).lineHeight(), 12);
}

TEST(TextMeasurer, WrapsWordsGreedilyAndBreaksLongWords) {
    ui::testing::TestEnvironment env;
    const Font font = Font::systemFont(10); // 5 points per character, 12-point lines
    struct Case {
        const char* text;
        double width;
        int maxLines;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world", 0, 0, {"hello world"}},     {"hello world", 55, 0, {"hello world"}},
        {"hello world", 50, 0, {"hello", "world"}}, {"hello world again", 30, 0, {"hello", "world", "again"}},
        {"abcdefghij", 25, 0, {"abcde", "fghij"}},  {"one two three", 40, 2, {"one two", "three"}},
        {"one two three", 20, 2, {"one", "two"}},   {"a\n\nb", 100, 0, {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextMeasurer::lines(c.text, font, c.width, c.maxLines), c.lines)
            << c.text << " @" << c.width;
        const auto rect = TextMeasurer::boundingRect(c.text, font, c.width, c.maxLines);
        EXPECT_DOUBLE_EQ(rect.height(), 12.0 * c.lines.size()) << c.text;
    }
    EXPECT_DOUBLE_EQ(TextMeasurer::boundingRect("hello world", font, 50).width(), 25);
}

TEST(TextMeasurer, RunsOfSeveralFontsTakeTheTallestLine) {
    ui::testing::TestEnvironment env;
    const std::vector<TextMeasurer::Run> runs{{"ab ", Font::systemFont(10)}, {"cd", Font::systemFont(20)}};
    const auto rect = TextMeasurer::boundingRect(runs, 0);
    EXPECT_DOUBLE_EQ(rect.width(), 15 + 20);
    EXPECT_DOUBLE_EQ(rect.height(), 24);
    const auto wrapped = TextMeasurer::boundingRect(runs, 20);
    EXPECT_DOUBLE_EQ(wrapped.height(), 12 + 24);
}

} // namespace
