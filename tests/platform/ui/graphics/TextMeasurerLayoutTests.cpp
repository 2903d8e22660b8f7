/*
 * Checks TextMeasurer::layout, which turns a TextBlock into positioned lines. The helpers build a
 * single-run block in the 10-point system font, whose lines are 12 points high, and read back the
 * text of each line. The tests cover how each line break mode ends lines that do not fit, and how
 * alignment, writing direction and vertical placement set a line's origin. They also cover how
 * runs split into pieces per line and how the area's height limits the lines shown.
 */
#include "testing/TestEnvironment.h"
#include "ui/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

namespace ui::inline quelvarin_platform {
namespace {

using Mode = LineBreakMode;

// Measures in the same 10-point system font that every block built here uses.
double width(const char* text) {
    return TextMeasurer::width(text, Font::systemFont(10));
}

// A line count of 1 turns wrapping off, so the break mode alone decides how that line ends. Other
// counts wrap, and 0 sets no line limit.
TextBlock block(const std::string& text, double areaWidth, double height, int lines, Mode mode) {
    TextBlock result;
    result.runs.emplace_back(text, Font::systemFont(10));
    result.area = {0, 0, areaWidth, height};
    result.maximumLines = lines;
    result.wraps = lines != 1;
    result.paragraphStyle = {TextAlignment::left, mode};
    return result;
}

std::vector<std::string> texts(const TextBlock& block) {
    std::vector<std::string> result;
    for (const auto& line : TextMeasurer::layout(block)) {
        result.push_back(line.text());
    }
    return result;
}

TEST(TextMeasurerLayout, LineBreakModesEndLinesThatDoNotFit) {
    ui::testing::TestEnvironment env;
    struct Case {
        std::string text;
        double width;
        double height;
        int lines;
        Mode mode;
        std::vector<std::string> expected;
    };
    // Widths are measured from the expected output, so each case sits exactly at the fit boundary;
    // taking 0.01 away drops one more character. In the last-line cases, "a…" is 1255 + 2048 =
    // 3303 units, which fits in the 3765 units of "aaa".
    const Case cases[] = {
        {"Hello", width("Hello"), 12, 1, Mode::byTruncatingTail, {"Hello"}},
        {"Hello world", width("Hello…"), 12, 1, Mode::byTruncatingTail, {"Hello…"}},
        {"Hello world", width("Hello…") - 0.01, 12, 1, Mode::byTruncatingTail, {"Hell…"}},
        {"Hello world", width("…world"), 12, 1, Mode::byTruncatingHead, {"…world"}},
        {"Hello world", width("…world") - 0.01, 12, 1, Mode::byTruncatingHead, {"…orld"}},
        {"Hello world", width("He…ld") + 0.01, 12, 1, Mode::byTruncatingMiddle, {"He…ld"}},
        // Clipping keeps the whole line; the area clips it when drawn.
        {"Hello world", 30, 12, 1, Mode::byClipping, {"Hello world"}},
        {"Hello world", width("Hello w"), 12, 1, Mode::byWordWrapping, {"Hello w"}},
        {"Hello world", width("world"), 100, 0, Mode::byWordWrapping, {"Hello", "world"}},
        {"Hello world", width("Hello w"), 100, 0, Mode::byCharWrapping, {"Hello w", "orld"}},
        // Lines cut by the line count end in "…" on the last line shown, whatever the mode: "…" is
        // 2048 design units wide and "a" 1255, so two letters make room for it.
        {"aaa aaa aaa aaa aaa", width("aaa aaa"), 100, 2, Mode::byTruncatingTail, {"aaa aaa", "aaa a…"}},
        {"aaa aaa aaa aaa aaa", width("aaa aaa"), 100, 2, Mode::byTruncatingHead, {"aaa aaa", "aaa a…"}},
        // The area's height (one 12-point line) limits a block with any line count.
        {"aaa aaa aaa aaa", width("aaa aaa"), 12, 0, Mode::byTruncatingTail, {"aaa a…"}},
        {"line\nfeed", 100, 100, 0, Mode::byWordWrapping, {"line", "feed"}},
        {"Ünïcödé", width("Ünï…"), 12, 1, Mode::byTruncatingTail, {"Ünï…"}},
        {"", 100, 100, 0, Mode::byWordWrapping, {}},
    };
    for (const auto& entry : cases) {
        const auto laid = block(entry.text, entry.width, entry.height, entry.lines, entry.mode);
        EXPECT_EQ(texts(laid), entry.expected) << entry.text << " in " << entry.width;
        for (const auto& line : TextMeasurer::layout(laid)) {
            // Each line's frame is exactly as wide as its text, with any truncation mark included.
            EXPECT_DOUBLE_EQ(line.frame.width(), width(line.text().c_str())) << line.text();
            // A clipped line keeps its full width, so it may be wider than the area.
            if (entry.mode != Mode::byClipping) {
                EXPECT_LE(line.frame.width(), entry.width + 1e-9) << line.text();
            }
        }
    }
}

TEST(TextMeasurerLayout, LinesArePlacedByAlignmentDirectionAndVerticalPlacement) {
    ui::testing::TestEnvironment env;
    const double w = width("Pay");
    struct Case {
        TextAlignment alignment;
        bool rightToLeft;
        double x;
    };
    // The area starts at x 10 and is 100 wide, so centre gives 10 + (100 − w) / 2 and right gives
    // 110 − w. Natural follows the writing direction, and justified right-to-left text lands at
    // 110 − w like natural.
    const Case cases[] = {
        {TextAlignment::left, false, 10},        {TextAlignment::center, false, 10 + (100 - w) / 2},
        {TextAlignment::right, false, 110 - w},  {TextAlignment::natural, false, 10},
        {TextAlignment::natural, true, 110 - w}, {TextAlignment::justified, true, 110 - w},
    };
    for (const auto& c : cases) {
        TextBlock laid = block("Pay", 100, 40, 0, Mode::byWordWrapping);
        laid.area.origin = {10, 5};
        laid.paragraphStyle.alignment = c.alignment;
        laid.rightToLeft = c.rightToLeft;
        const auto lines = TextMeasurer::layout(laid);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_DOUBLE_EQ(lines[0].frame.x(), c.x) << static_cast<int>(c.alignment);
        EXPECT_DOUBLE_EQ(lines[0].frame.y(), 5);
        laid.vertical = TextBlock::VerticalPlacement::center;
        // Centring one 12-point line in the 40-point area puts it at 5 + (40 − 12) / 2 = 19.
        EXPECT_DOUBLE_EQ(TextMeasurer::layout(laid)[0].frame.y(), 5 + (40 - 12) / 2.0);
    }
}

TEST(TextMeasurerLayout, ParagraphsTakeTheStyleOfTheirRunsAndLinesCarryTheirRuns) {
    ui::testing::TestEnvironment env;
    TextBlock styled = block("", 200, 200, 0, Mode::byWordWrapping);
    styled.runs.clear();
    styled.runs.emplace_back("Pay ", Font::systemFont(10));
    styled.runs.emplace_back("now\n", Font::systemFont(10, FontWeight::bold));
    styled.runs.emplace_back("later", Font::systemFont(20));
    // Only the third run is right aligned, and it starts the paragraph after the newline.
    styled.runs.back().paragraphStyle = ParagraphStyle{TextAlignment::right, Mode::byWordWrapping};

    const auto lines = TextMeasurer::layout(styled);

    ASSERT_EQ(lines.size(), 2U);
    ASSERT_EQ(lines[0].pieces.size(), 2U);
    EXPECT_EQ(lines[0].pieces[0].text, "Pay ");
    EXPECT_EQ(lines[0].pieces[1].text, "now");
    // A piece's run is the index of the run it came from, here the bold second run.
    EXPECT_EQ(lines[0].pieces[1].run, 1U);
    EXPECT_DOUBLE_EQ(lines[0].pieces[1].width,
                     TextMeasurer::width("now", Font::systemFont(10, FontWeight::bold)));
    EXPECT_DOUBLE_EQ(lines[0].frame.width(), lines[0].pieces[0].width + lines[0].pieces[1].width);
    // The space between words stays in the piece, so "Pay " is wider than "Pay".
    EXPECT_GT(lines[0].pieces[0].width, width("Pay")) << "the space inside the line counts";
    EXPECT_DOUBLE_EQ(lines[0].frame.x(), 0);
    const double later = TextMeasurer::width("later", Font::systemFont(20));
    EXPECT_EQ(lines[1].frame, (Rect{200 - later, 12, later, 24}));
    // The bounds span the wider of the two lines and their heights, 12 + 24 = 36.
    EXPECT_EQ(TextMeasurer::boundingRect(styled), (Rect{0, 0, std::max(lines[0].frame.width(), later), 36}));
}

TEST(TextMeasurerLayout, TheAreaShowsTheLinesThatFitItsHeight) {
    ui::testing::TestEnvironment env;
    TextBlock laid = block("aaa aaa aaa", width("aaa"), 30, 0, Mode::byTruncatingTail);
    // A height of 30 fits two 12-point lines (24 ≤ 30 < 36), so the second line shown takes the
    // truncation mark.
    EXPECT_EQ(texts(laid), (std::vector<std::string>{"aaa", "a…"}));
    laid.limitToArea = false;
    // Without the limit, every wrapped line appears whatever the height.
    EXPECT_EQ(texts(laid), (std::vector<std::string>{"aaa", "aaa", "aaa"}));
    // A block too low for one line still shows its first.
    laid.limitToArea = true;
    laid.area.size.height = 4;
    // The first line is kept even though 12 points exceed the 4-point height.
    EXPECT_EQ(texts(laid).size(), 1U);
}

} // namespace
} // namespace ui::inline quelvarin_platform
