/*
 * Checks Label's intrinsic size from plain, wrapped and attributed text and through an overridden
 * textRect. It also checks ScrollView's offset, its animation callbacks and clamping, and the
 * basic state of the spinner, blur and image views. Expected sizes come from TextMeasurer widths
 * rounded up, so results follow the measurer rather than fixed numbers.
 */
#include "testing/TestEnvironment.h"
#include "ui/view/ActivityIndicatorView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"
#include "ui/view/ScrollView.h"
#include "ui/view/VisualEffectView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ui::Font;
using ui::Label;
using ui::Rect;

TEST(Label, IntrinsicSizeComesFromTheTextModel) {
    ui::testing::TestEnvironment env;
    auto label = ui::make<Label>();
    // An empty label has no intrinsic size in either axis.
    EXPECT_EQ(label->intrinsicContentSize(), (ui::Size{0, 0}));
    label->setFont(Font::systemFont(15));
    label->setText("Hi!");
    const Font font = Font::systemFont(15);
    const auto width = [](const char* text, const Font& in) { return ui::TextMeasurer::width(text, in); };
    // The height of 18 for a 15-point font is one line.
    EXPECT_EQ(label->intrinsicContentSize(), (ui::Size{std::ceil(width("Hi!", font)), 18})) << "rounded up";
    label->setNumberOfLines(0);
    label->setPreferredMaxLayoutWidth(40);
    EXPECT_EQ(label->text(), "Hi!");
    label->setText("one two three");
    ASSERT_EQ(ui::TextMeasurer::lines("one two three", font, 40),
              (std::vector<std::string>{"one", "two", "three"}));
    // With no line limit and a 40-point width the text wraps to three lines: the width of its last
    // line, three, and a height of 3 × 18 = 54.
    EXPECT_EQ(label->intrinsicContentSize(), (ui::Size{std::ceil(width("three", font)), 54}));
    label->sizeToFit();
    // sizeToFit measures against the label's current zero-width frame, which sets no wrap limit,
    // so the text stays on one line.
    EXPECT_EQ(label->frame().size, (ui::Size{std::ceil(width("one two three", font)), 18}))
        << "fits its current (zero) width: no limit";
    EXPECT_EQ(label->visibleText(), "one two three");
    foundation::TextAttributes small;
    small.fontSize = 10;
    foundation::TextAttributes large;
    large.fontName = "Missing-Font";
    large.fontSize = 20;
    foundation::AttributedString styled("ab", small);
    styled.append("cd", large);
    label->setAttributedText(styled);
    EXPECT_EQ(label->text(), "abcd");
    // Runs of 10 and 20 points sit side by side: their widths add, and the taller run sets the
    // single line's height at 24.
    EXPECT_EQ(
        label->intrinsicContentSize(),
        (ui::Size{std::ceil(width("ab", Font::systemFont(10)) + width("cd", Font::systemFont(20))), 24}))
        << "a missing named font falls back";
    label->setText("x");
    // Setting plain text drops the attributed text.
    EXPECT_FALSE(label->attributedText());
}

// A label that insets its text (as toast labels do): its intrinsic size follows.
class PaddedLabel : public Label {
    FOUNDATION_OBJECT(PaddedLabel)
public:
    Rect textRect(const Rect& bounds, int lines) const override {
        // Measures the text in bounds inset by 8 on each side horizontally and 4 vertically, then
        // grows the result back, so the intrinsic size gains 16 in width and 8 in height.
        const Rect inner = Label::textRect(bounds.insetBy(8, 4), lines);
        return {inner.x() - 8, inner.y() - 4, inner.width() + 16, inner.height() + 8};
    }

protected:
    PaddedLabel() = default;
};

TEST(Label, IntrinsicSizeGoesThroughTextRect) {
    ui::testing::TestEnvironment env;
    auto label = ui::make<PaddedLabel>();
    label->setFont(Font::systemFont(10));
    label->setText("abcd");
    // The height of 20 is the 10-point line plus 8 of vertical padding, leaving 12 for the line
    // itself.
    EXPECT_EQ(label->intrinsicContentSize(),
              (ui::Size{std::ceil(ui::TextMeasurer::width("abcd", Font::systemFont(10))) + 16, 20}));
}

TEST(ScrollView, OffsetIsTheBoundsOriginAndScrollsAreRecorded) {
    ui::testing::TestEnvironment env;
    struct Listener : ui::ScrollViewDelegate {
        int scrolls = 0;
        int ended = 0;
        void scrollViewDidScroll(ui::ScrollView&) override { ++scrolls; }
        void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override { ++ended; }
    };
    auto listener = std::make_shared<Listener>();
    auto scroll = ui::make<ui::ScrollView>(Rect{0, 0, 100, 100});
    scroll->setDelegate(listener);
    scroll->setContentSize({100, 400});
    EXPECT_TRUE(scroll->clipsToBounds());
    // Even when animated, the bounds origin and the scroll count change at once; only the end
    // callback waits for the animation's duration.
    scroll->setContentOffset({0, 50}, true);
    EXPECT_EQ(scroll->bounds().origin, (ui::Point{0, 50}));
    EXPECT_TRUE(scroll->lastScrollWasAnimated());
    EXPECT_EQ(listener->scrolls, 1);
    env.advance(ui::ScrollView::scrollAnimationDuration);
    EXPECT_EQ(listener->ended, 1);
    // Content 400 tall in a 100-tall viewport gives a maximum offset of 300.
    EXPECT_EQ(scroll->maximumContentOffset(), (ui::Point{0, 300}));
    // Showing 390 to 400 needs an offset of 400 - 100 = 300.
    scroll->scrollRectToVisible({0, 390, 10, 10}, false);
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 300}));
    scroll->scrollRectToVisible({0, 500, 10, 10}, false);
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 300})) << "clamped to the content";
}

TEST(ViewKinds, SpinnerBlurAndImageView) {
    ui::testing::TestEnvironment env;
    auto spinner = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::large);
    // A stopped spinner is hidden; starting it shows it, and stopping hides it again.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());

    auto blur = ui::make<ui::VisualEffectView>(ui::BlurEffectStyle::dark);
    EXPECT_EQ(blur->effect(), ui::BlurEffectStyle::dark);
    blur->setFrame({0, 0, 50, 60});
    blur->layoutIfNeeded();
    // After layout the content view fills the effect view's bounds.
    EXPECT_EQ(blur->contentView()->frame(), (Rect{0, 0, 50, 60}));

    auto imageView = ui::make<ui::ImageView>();
    // With no image there is no intrinsic size, while an empty image gives 0 × 0.
    EXPECT_EQ(imageView->intrinsicContentSize(),
              (ui::Size{ui::View::noIntrinsicMetric, ui::View::noIntrinsicMetric}));
    imageView->setImage(ui::Image::empty());
    EXPECT_EQ(imageView->intrinsicContentSize(), (ui::Size{0, 0}));
}

} // namespace
