/*
 * Tests for TextLayout::layout, which breaks a TextBlock into lines. `block` wraps a string in a
 * single 10-point run, and `texts` reduces the resulting lines to their strings. A table of cases
 * then checks wrapping, line limits and each truncation mode. A second test checks that wrapped
 * lines match TextMeasurer::lines and that each line's pieces keep the index of the run they came
 * from.
 */
#include "render/TextLayout.h"
#include "testing/TestEnvironment.h"
#include "ui/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

namespace ui::render::test {
namespace {

// Characters advance half the point size: at 10 points an area 30 points wide holds 6.
TextBlock block(const std::string& text, double width, double height, int lines, LineBreakMode mode) {
    TextBlock result;
    result.runs.push_back({text, Font::systemFont(10), std::nullopt, false, false});
    result.area = {0, 0, width, height};
    result.maximumLines = lines;
    // A line count of 0 or of more than 1 turns wrapping on; only a single-line block does not
    // wrap.
    result.wraps = lines != 1;
    result.lineBreakMode = mode;
    return result;
}

std::vector<std::string> texts(const TextBlock& block) {
    std::vector<std::string> result;
    for (const auto& line : TextLayout::layout(block)) {
        result.push_back(line.text());
    }
    return result;
}

TEST(TextLayoutTest, LinesAndTruncationComeFromTheMeasurementModel) {
    using Mode = LineBreakMode;
    struct Case {
        std::string text;
        double width;
        double height;
        int lines;
        Mode mode;
        std::vector<std::string> expected;
    };
    // Worked numbers: a width of 30 holds 6 characters, so "Hello world" becomes "Hello…" (tail),
    // "…world" (head) or "Hel…ld" (middle), each 6 long. Clipping keeps "Hello " with no ellipsis.
    const Case cases[] = {
        {"Hello", 30, 12, 1, Mode::byTruncatingTail, {"Hello"}},
        {"Hello world", 30, 12, 1, Mode::byTruncatingTail, {"Hello…"}},
        {"Hello world", 30, 12, 1, Mode::byTruncatingHead, {"…world"}},
        {"Hello world", 30, 12, 1, Mode::byTruncatingMiddle, {"Hel…ld"}},
        {"Hello world", 30, 12, 1, Mode::byClipping, {"Hello "}},
        {"Hello world", 30, 100, 0, Mode::byWordWrapping, {"Hello", "world"}},
        // Two lines allowed: the cut text ends in "…" on the last line shown.
        {"one two three four", 40, 100, 2, Mode::byTruncatingTail, {"one two", "three…"}},
        // The area's height (12 points: one 12-point line) limits a label with any line count.
        {"one two three four", 40, 12, 0, Mode::byTruncatingTail, {"one two…"}},
        {"line\nfeed", 100, 100, 0, Mode::byWordWrapping, {"line", "feed"}},
        {"Ünïcödé", 20, 12, 1, Mode::byTruncatingTail, {"Ünï…"}},
        {"", 100, 100, 0, Mode::byWordWrapping, {}},
    };
    for (const auto& entry : cases) {
        // The failure message names the text and width, because the cases are not otherwise told
        // apart.
        EXPECT_EQ(texts(block(entry.text, entry.width, entry.height, entry.lines, entry.mode)),
                  entry.expected)
            << entry.text << " in " << entry.width;
    }
}

TEST(TextLayoutTest, WrappedLinesMatchTheMeasurerAndCarryTheirRuns) {
    ui::testing::TestEnvironment env;
    TextBlock styled = block("", 60, 100, 0, LineBreakMode::byWordWrapping);
    styled.runs = {{"Pay ", Font::systemFont(10), Color::red(), false, false},
                   {"now or later", Font::systemFont(10, FontWeight::bold), std::nullopt, false, true}};

    const auto lines = TextLayout::layout(styled);

    // The expected breaks come from measuring the joined text in the regular font at a width of
    // 60. Layout must break in the same places even though the second run is bold.
    const auto expected = TextMeasurer::lines("Pay now or later", Font::systemFont(10), 60);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text(), expected[i]);
        // Every line is 12 points tall, the single-line height that the case table's 12-point
        // areas rely on.
        EXPECT_DOUBLE_EQ(lines[i].height, 12);
    }
    // The first line holds text from both runs, so it has two pieces. The `run` field is an index
    // into `styled.runs`.
    ASSERT_EQ(lines[0].pieces.size(), 2U);
    EXPECT_EQ(lines[0].pieces[0].text, "Pay ");
    EXPECT_EQ(lines[0].pieces[0].run, 0U);
    EXPECT_EQ(lines[0].pieces[1].run, 1U);
}

} // namespace
} // namespace ui::render::test
