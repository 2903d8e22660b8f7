#include "platform/render/RenderTestSupport.h"

#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform::render::test {
namespace {

using ui::testing::matchesGolden;

foundation::TextAttributes attributes(double size, bool bold, foundation::Rgba color,
                                      std::optional<ParagraphStyle> style = std::nullopt) {
    foundation::TextAttributes result;
    result.fontSize = size;
    result.bold = bold;
    result.color = color;
    result.paragraphStyle = style;
    return result;
}

const foundation::Rgba ink{0.1, 0.1, 0.12, 1};
const foundation::Rgba accent{0.0, 0.42, 0.85, 1};
const foundation::Rgba muted{0.45, 0.45, 0.5, 1};

// A receipt drawn in the view's own drawing: a centred bold title, a paragraph of mixed fonts and
// colours, a right-aligned total and a merchant name too long for its line.
class DrawnReceipt : public View {
    FOUNDATION_OBJECT(DrawnReceipt)
public:
    static constexpr double padding = 12;

    Rect body() const { return bounds().insetBy(padding, padding); }
    Rect lastLine() const { return {padding, bounds().height() - padding - 17, body().width(), 17}; }

    void draw(const Rect&) override {
        auto* context = GraphicsContext::current();
        if (!context) {
            return;
        }
        const ParagraphStyle centred{TextAlignment::center};
        const ParagraphStyle right{TextAlignment::right};
        foundation::AttributedString text("Payment received\n", attributes(17, true, ink, centred));
        text.append("Paid with ", attributes(14, false, ink, ParagraphStyle{}));
        text.append("Card ending 4242", attributes(14, true, accent));
        text.append(" on 12\u00a0Dec, at 09:41.\n", attributes(14, false, ink));
        text.append("Total ", attributes(14, false, muted, right));
        text.append("€12.80", attributes(20, true, ink));
        context->drawText(text, body(), Font::systemFont(14));
        context->drawText("Merchant: Very Long Coffee Roasters and Bakery of the Old Town", lastLine(),
                          Font::systemFont(14), Color::rgba(0.45, 0.45, 0.5),
                          {TextAlignment::left, LineBreakMode::byTruncatingTail});
    }

protected:
    DrawnReceipt() = default;
};

TEST_F(RenderTest, AViewDrawsAttributedTextWithItsParagraphStylesFromTheTextModel) {
    auto root = canvas(300, 150);
    auto receipt = add<DrawnReceipt>(root, {0, 0, 300, 150});

    const auto picture = draw(root);

    // The title is centred: as much space on its left as on its right.
    const Rect title = ink(picture, {0, 12, 300, 18});
    ASSERT_GT(title.width(), 0);
    EXPECT_NEAR(title.minX() / scale, 300 - title.maxX() / scale, 1.5);
    // The total ends at the right padding.
    const double totalTop = 12 + 17 * 1.2 + 2 * 14 * 1.2;
    const Rect total = ink(picture, {150, totalTop, 150, 24});
    EXPECT_NEAR(total.maxX() / scale, 300 - DrawnReceipt::padding, 1.5);
    // The long merchant line ends inside its rectangle with "…".
    const Rect merchant = ink(picture, {0, receipt->lastLine().y(), 300, 17});
    EXPECT_LE(merchant.maxX() / scale, receipt->lastLine().maxX());
    EXPECT_GT(merchant.maxX() / scale, receipt->lastLine().maxX() - 12);
    EXPECT_TRUE(matchesGolden(picture, "render/attributed_text"));
}

TEST_F(RenderTest, BoldLabelTextIsDrawnAsWideAsTheModelMeasuresIt) {
    auto root = canvas(200, 40);
    auto label = add<Label>(root, {10, 5, 180, 30});
    label->setFont(Font::boldSystemFont(17));
    label->setText("Open card");
    label->setTextAlignment(TextAlignment::left);

    const auto picture = draw(root);

    const Rect drawn = ink(picture, {0, 0, 200, 40});
    const double measured = TextMeasurer::width("Open card", Font::boldSystemFont(17));
    // Ink starts and ends within a glyph's side bearing of the measured advance.
    EXPECT_NEAR(drawn.minX() / scale, 10, 1.5);
    EXPECT_NEAR(drawn.maxX() / scale, 10 + measured, 1.5);
}

} // namespace
} // namespace ui::inline quelvarin_platform::render::test
