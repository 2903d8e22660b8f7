/*
 * Checks that GraphicsContext records drawing as operations that can be filtered by type
 * afterwards. drawText stores a TextBlock with one run for a plain string, or one run per
 * attributed run. boundingRect must agree with TextMeasurer: its width is the widest wrapped line,
 * and its height is the line count times the font's line height, counting only the lines that fit
 * the rectangle.
 */
#include "testing/TestEnvironment.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

namespace ui::inline quelvarin_platform {
namespace {

TEST(GraphicsContext, DrawingTextRecordsTheTextItsStyleAndTheRectangle) {
    ui::testing::TestEnvironment env;
    GraphicsContext context;
    const Rect rect{10, 20, 120, 40};
    const ParagraphStyle centred{TextAlignment::center, LineBreakMode::byTruncatingMiddle};
    // Plain text becomes a single run that keeps the block colour and paragraph style given here,
    // placed at the top of the rectangle.
    context.drawText("Card ending 4242", rect, Font::boldSystemFont(15), Color::red(), centred);

    foundation::TextAttributes blue;
    blue.color = foundation::Rgba{0, 0, 1, 1};
    foundation::TextAttributes boldRight;
    boldRight.bold = true;
    boldRight.paragraphStyle = ParagraphStyle{TextAlignment::right};
    foundation::AttributedString styled("Pay ", blue);
    styled.append("now", boldRight);
    // No colour is passed here, so the block colour falls back to black, while each run takes its
    // own colour and style from its attributes.
    context.drawText(styled, rect, Font::systemFont(12));

    const auto drawn = context.operations(GraphicsContext::OperationType::drawText);
    ASSERT_EQ(drawn.size(), 2U);
    const TextBlock& plain = drawn[0].text;
    ASSERT_EQ(plain.runs.size(), 1U);
    EXPECT_EQ(plain.runs[0].text, "Card ending 4242");
    EXPECT_EQ(plain.runs[0].font, Font::boldSystemFont(15));
    EXPECT_EQ(plain.color, Color::red());
    EXPECT_EQ(plain.paragraphStyle, centred);
    EXPECT_EQ(plain.area, rect);
    EXPECT_EQ(plain.vertical, TextBlock::VerticalPlacement::top);

    const TextBlock& attributed = drawn[1].text;
    ASSERT_EQ(attributed.runs.size(), 2U);
    EXPECT_EQ(attributed.runs[0].color, Color::rgba(0, 0, 1, 1));
    EXPECT_EQ(attributed.runs[0].font, Font::systemFont(12));
    // The bold attribute turns the 12-point base font into the bold system font at the same size.
    EXPECT_EQ(attributed.runs[1].font, Font::boldSystemFont(12));
    EXPECT_EQ(attributed.runs[1].paragraphStyle, (ParagraphStyle{TextAlignment::right}));
    EXPECT_EQ(attributed.color, Color::black());
}

TEST(GraphicsContext, TheBoundingRectangleOfTextComesFromTheTextModel) {
    ui::testing::TestEnvironment env;
    const Font font = Font::systemFont(14);
    const foundation::AttributedString text("Freeze the card while it is lost");
    // Wrapping at the width of "Freeze the card" forces the sentence onto at least two lines.
    const double width = TextMeasurer::width("Freeze the card", font);
    // A height of 1000 leaves room for every line, so only the width shapes the result, and the
    // origin (5, 6) is kept.
    const Rect bounds = GraphicsContext::boundingRect(text, {5, 6, width, 1000}, font);
    const auto lines = TextMeasurer::lines(text.string(), font, width);
    ASSERT_GE(lines.size(), 2U);
    double widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, TextMeasurer::width(line, font));
    }
    EXPECT_EQ(bounds, (Rect{5, 6, widest, static_cast<double>(lines.size()) * font.lineHeight()}));
    // Only the lines that fit the rectangle's height count.
    EXPECT_DOUBLE_EQ(
        GraphicsContext::boundingRect(text, {0, 0, width, 1.5 * font.lineHeight()}, font).height(),
        font.lineHeight());
}

} // namespace
} // namespace ui::inline quelvarin_platform
