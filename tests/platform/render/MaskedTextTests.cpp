#include "platform/render/RenderTestSupport.h"

#include "render/MaskedText.h"
#include "ui/controls/DatePicker.h"
#include "ui/text/TextField.h"
#include "ui/view/Label.h"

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

} // namespace
} // namespace ui::inline quelvarin_platform::render::test
