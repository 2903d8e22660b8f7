#include "testing/TestEnvironment.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace ui::inline quelvarin_platform {
namespace {

// What a label's drawing records for its text.
TextBlock drawnText(Label& label) {
    GraphicsContext context;
    {
        GraphicsContext::Scope scope(context);
        label.draw(label.bounds());
    }
    const auto drawn = context.operations(GraphicsContext::OperationType::drawText);
    EXPECT_EQ(drawn.size(), 1U);
    return drawn.empty() ? TextBlock{} : drawn.front().text;
}

TEST(LabelDrawing, TheTextGoesToTheContextWithTheLabelsStyleAndLines) {
    ui::testing::TestEnvironment env;
    auto label = make<Label>(Rect{0, 0, 120, 40});
    label->setText("Freeze card");
    label->setFont(Font::boldSystemFont(15));
    label->setTextColor(Color::red());
    label->setTextAlignment(TextAlignment::center);
    label->setLineBreakMode(LineBreakMode::byTruncatingMiddle);
    label->setNumberOfLines(2);

    const TextBlock block = drawnText(*label);

    ASSERT_EQ(block.runs.size(), 1U);
    EXPECT_EQ(block.runs[0].text, "Freeze card");
    EXPECT_EQ(block.runs[0].font, Font::boldSystemFont(15));
    EXPECT_EQ(block.color, Color::red());
    EXPECT_EQ(block.paragraphStyle,
              (ParagraphStyle{TextAlignment::center, LineBreakMode::byTruncatingMiddle}));
    EXPECT_EQ(block.area, label->bounds());
    EXPECT_EQ(block.maximumLines, 2);
    EXPECT_TRUE(block.wraps);
    EXPECT_EQ(block.vertical, TextBlock::VerticalPlacement::center);
    EXPECT_FALSE(block.rightToLeft);
}

TEST(LabelDrawing, ASingleLineLabelShrinksItsFontToFitWhenAskedAndFollowsItsDirection) {
    ui::testing::TestEnvironment env;
    auto label = make<Label>(Rect{0, 0, 60, 20});
    const Font font = Font::systemFont(20);
    label->setText("Card settings");
    label->setFont(font);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.1);
    label->setSemanticContentAttribute(SemanticContentAttribute::forceRightToLeft);

    const TextBlock block = drawnText(*label);

    ASSERT_EQ(block.runs.size(), 1U);
    EXPECT_FALSE(block.wraps);
    EXPECT_TRUE(block.rightToLeft);
    EXPECT_DOUBLE_EQ(block.runs[0].font.pointSize(), 20 * 60 / TextMeasurer::width("Card settings", font));
    EXPECT_NEAR(TextMeasurer::width("Card settings", block.runs[0].font), 60, 0.5);
    // The minimum scale bounds the shrinking.
    label->setMinimumScaleFactor(0.9);
    EXPECT_DOUBLE_EQ(drawnText(*label).runs[0].font.pointSize(), 18);
}

} // namespace
} // namespace ui::inline quelvarin_platform
