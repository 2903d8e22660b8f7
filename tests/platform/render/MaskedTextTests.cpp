#include "platform/render/RenderTestSupport.h"

#include "render/MaskedText.h"
#include "ui/controls/DatePicker.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/text/TextField.h"
#include "ui/view/Label.h"
#include "ui/view/SecretMask.h"

namespace ui::inline quelvarin_platform::render::test {
namespace {

/// A secret card number and expiry date, a secret answer and a secret date wheel (two-digit days
/// of one month, so that two of them take the same places).
std::shared_ptr<View> secretsShowing(const std::string& number, const std::string& expiry,
                                     const std::string& answer, foundation::Date day) {
    auto root = RenderTest::canvas(300, 320);
    auto label = RenderTest::add<Label>(root, {10, 10, 280, 30});
    label->setText(number);
    label->setContainsSecret(true);
    auto date = RenderTest::add<Label>(root, {10, 50, 120, 30});
    date->setText(expiry);
    date->setContainsSecret(true);
    auto field = RenderTest::add<TextField>(root, {10, 90, 280, 34});
    field->setText(answer);
    field->setContainsSecret(true);
    auto wheel =
        RenderTest::add<DatePicker>(root, {10, 130, 280, 180}, std::nullopt, Rect{10, 130, 280, 180});
    wheel->setDatePickerMode(DatePicker::Mode::date);
    wheel->setDate(day);
    wheel->setContainsSecret(true);
    return root;
}

TEST_F(RenderTest, SecretsAreDrawnAsBulletsOnlyWhenAsked) {
    const auto first =
        secretsShowing("4111 2345 6789 1111", "08/29", "Green Valley", foundation::Date(650808000));
    const auto second =
        secretsShowing("4111 9876 5432 1111", "04/31", "Lucky Harbor", foundation::Date(746280000));
    const RenderOptions masked{scale, std::nullopt, true};

    EXPECT_TRUE(render(first, masked) == render(second, masked));
    EXPECT_FALSE(draw(first) == draw(second));
    // Masked, the texts still take their place: the picture is not the empty canvas.
    EXPECT_FALSE(render(first, masked) == draw(canvas(300, 320)));
}

// Nothing of a secret's length, words or shape shows: another month (a shorter name), a one-digit
// day, a shorter answer and a card number grouped otherwise draw the very same pixels.
TEST_F(RenderTest, MaskedSecretsLookAlikeWhateverTheirLengthAndWords) {
    const auto first =
        secretsShowing("4111 2345 6789 1111", "08/29", "Green Valley", foundation::Date(650808000));
    const auto other = secretsShowing("3782 822463 10005", "5/30", "Oak", foundation::Date(704894400));
    const RenderOptions masked{scale, std::nullopt, true};

    EXPECT_TRUE(render(first, masked) == render(other, masked));
    EXPECT_FALSE(draw(first) == draw(other));
}

TEST(MaskedText, IsTheSameRowOfBulletsWhateverTheText) {
    const auto masked = [](std::vector<std::string> texts) {
        TextBlock block;
        for (auto& text : texts) {
            block.runs.emplace_back(std::move(text), Font::systemFont(12));
        }
        return maskedText(block);
    };

    const auto fewLetters = masked({"May"});
    const auto manyLetters = masked({"4111 2345", "/ 08-29\né"});

    ASSERT_EQ(fewLetters.runs.size(), 1u);
    ASSERT_EQ(manyLetters.runs.size(), 1u);
    EXPECT_EQ(fewLetters.runs[0].text, manyLetters.runs[0].text);
    EXPECT_NE(fewLetters.runs[0].text.find("•"), std::string::npos);
    EXPECT_EQ(fewLetters.runs[0].text.find_first_not_of("•"), std::string::npos);
    // An empty field stays empty.
    EXPECT_EQ(masked({""}).runs[0].text, "");
}

// A mask never ends in "…": in an area narrower than the row (a day's wheel, a label as wide as
// the short code it held) the whole row is drawn, from the side the alignment holds.
TEST(MaskedText, IsDrawnWholeOnOneLineHoweverNarrowItsArea) {
    struct Case {
        TextAlignment alignment;
        bool rightToLeft;
        /// Where the row keeps to the area: -1 its left edge, 0 its middle, 1 its right edge.
        int anchor;
    };
    const Case cases[] = {{TextAlignment::natural, false, -1}, {TextAlignment::natural, true, 1},
                          {TextAlignment::left, true, -1},     {TextAlignment::right, false, 1},
                          {TextAlignment::center, false, 0},   {TextAlignment::justified, true, 1}};
    const Rect area{100, 40, 30, 20};
    for (const auto& c : cases) {
        TextBlock block;
        block.runs.emplace_back("08/29", Font::systemFont(21));
        block.paragraphStyle = {c.alignment, LineBreakMode::byTruncatingTail};
        block.rightToLeft = c.rightToLeft;
        block.maximumLines = 2;
        block.area = area;

        const auto lines = TextMeasurer::layout(maskedText(block));

        ASSERT_EQ(lines.size(), 1u) << static_cast<int>(c.alignment);
        EXPECT_EQ(lines[0].text(), secretMask) << static_cast<int>(c.alignment);
        const Rect row = lines[0].frame;
        EXPECT_NEAR(row.width(), TextMeasurer::width(secretMask, Font::systemFont(21)), 1e-6);
        const double kept = c.anchor < 0   ? row.minX() - area.minX()
                            : c.anchor > 0 ? row.maxX() - area.maxX()
                                           : row.midX() - area.midX();
        EXPECT_NEAR(kept, 0, 1e-6) << static_cast<int>(c.alignment) << (c.rightToLeft ? " rtl" : "");
    }
}

} // namespace
} // namespace ui::inline quelvarin_platform::render::test
