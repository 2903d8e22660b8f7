#include "testing/TestEnvironment.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/layout/StackView.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace ui::inline quelvarin_platform {
// Frames read as rectangles in failure messages.
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << "}";
}
} // namespace ui::inline quelvarin_platform

namespace stack_arrangement_tests {

using ui::Rect;
using ui::Size;
using ui::StackView;
using ui::View;

// An arranged view with an intrinsic size, as a label or an image would have.
class StackArrangementItem : public View {
    FOUNDATION_OBJECT(StackArrangementItem)
public:
    Size intrinsicContentSize() const override { return natural_; }

protected:
    explicit StackArrangementItem(Size natural)
        : natural_(natural) {}

private:
    Size natural_;
};

struct StackArrangementSpec {
    StackArrangementSpec(Size intrinsic, float hugging = 250, float resistance = 750, bool hidden = false,
                         std::optional<double> spacingAfter = std::nullopt)
        : intrinsic(intrinsic)
        , hugging(hugging)
        , resistance(resistance)
        , hidden(hidden)
        , spacingAfter(spacingAfter) {}

    Size intrinsic;
    float hugging;
    float resistance;
    bool hidden;
    std::optional<double> spacingAfter;
};

struct StackArrangementCase {
    const char* name;
    StackView::Axis axis;
    StackView::Distribution distribution;
    StackView::Alignment alignment;
    double spacing;
    bool rightToLeft;
    bool marginsRelative;
    Size stackSize;
    std::vector<StackArrangementSpec> views;
    std::vector<Rect> expected; // hidden views are not checked
};

using Axis = StackView::Axis;
using Distribution = StackView::Distribution;
using Alignment = StackView::Alignment;

TEST(StackViewArrangement, FramesMatchTheHandComputedOnes) {
    const Size wide{200, 50};
    const Size tall{200, 100};
    const StackArrangementCase cases[] = {
        {"fill, equal hugging: the last view grows",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         false,
         false,
         wide,
         {{{40, 20}}, {{60, 20}}},
         {{0, 0, 40, 50}, {50, 0, 150, 50}}},
        {"fill: the view that hugs least grows",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         false,
         false,
         wide,
         {{{40, 20}, 249}, {{60, 20}}},
         {{0, 0, 130, 50}, {140, 0, 60, 50}}},
        {"fill, equal resistance: the last view shrinks",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         false,
         false,
         wide,
         {{{80, 20}}, {{80, 20}}, {{80, 20}}},
         {{0, 0, 80, 50}, {90, 0, 80, 50}, {180, 0, 20, 50}}},
        {"fill: the view that resists least shrinks",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         false,
         false,
         wide,
         {{{80, 20}, 250, 749}, {{80, 20}}, {{80, 20}}},
         {{0, 0, 20, 50}, {30, 0, 80, 50}, {120, 0, 80, 50}}},
        {"fill proportionally",
         Axis::horizontal,
         Distribution::fillProportionally,
         Alignment::fill,
         10,
         false,
         false,
         wide,
         {{{40, 20}}, {{60, 20}}},
         {{0, 0, 76, 50}, {86, 0, 114, 50}}},
        {"equal centering",
         Axis::horizontal,
         Distribution::equalCentering,
         Alignment::fill,
         0,
         false,
         false,
         wide,
         {{{40, 20}}, {{20, 20}}, {{60, 20}}},
         {{0, 0, 40, 50}, {85, 0, 20, 50}, {140, 0, 60, 50}}},
        {"custom spacing after the first view",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         false,
         false,
         wide,
         {{{40, 20}, 250, 750, false, 30}, {{40, 20}}, {{40, 20}}},
         {{0, 0, 40, 50}, {70, 0, 40, 50}, {120, 0, 80, 50}}},
        {"a hidden view takes its custom spacing with it",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         false,
         false,
         wide,
         {{{40, 20}}, {{40, 20}, 250, 750, true, 30}, {{40, 20}}},
         {{0, 0, 40, 50}, {}, {50, 0, 150, 50}}},
        {"arranged inside the layout margins",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         false,
         true,
         wide,
         {{{40, 20}}, {{60, 20}}},
         {{8, 8, 40, 34}, {58, 8, 134, 34}}},
        {"right-to-left runs from the right",
         Axis::horizontal,
         Distribution::fill,
         Alignment::fill,
         10,
         true,
         false,
         wide,
         {{{40, 20}}, {{60, 20}}},
         {{160, 0, 40, 50}, {0, 0, 150, 50}}},
        {"vertical, fill alignment",
         Axis::vertical,
         Distribution::fill,
         Alignment::fill,
         0,
         false,
         false,
         tall,
         {{{40, 20}}, {{60, 30}}},
         {{0, 0, 200, 20}, {0, 20, 200, 80}}},
        {"vertical, leading alignment",
         Axis::vertical,
         Distribution::fill,
         Alignment::leading,
         0,
         false,
         false,
         tall,
         {{{40, 20}}, {{60, 30}}},
         {{0, 0, 40, 20}, {0, 20, 60, 80}}},
        {"vertical, trailing alignment",
         Axis::vertical,
         Distribution::fill,
         Alignment::trailing,
         0,
         false,
         false,
         tall,
         {{{40, 20}}, {{60, 30}}},
         {{160, 0, 40, 20}, {140, 20, 60, 80}}},
        {"vertical, centre alignment",
         Axis::vertical,
         Distribution::fill,
         Alignment::center,
         0,
         false,
         false,
         tall,
         {{{40, 20}}, {{60, 30}}},
         {{80, 0, 40, 20}, {70, 20, 60, 80}}},
        {"centre alignment: a view thicker than the stack is compressed to it",
         Axis::horizontal,
         Distribution::fill,
         Alignment::center,
         10,
         false,
         false,
         wide,
         {{{40, 80}}, {{60, 20}}},
         {{0, 0, 40, 50}, {50, 15, 150, 20}}},
        {"vertical, leading alignment right-to-left",
         Axis::vertical,
         Distribution::fill,
         Alignment::leading,
         0,
         true,
         false,
         tall,
         {{{40, 20}}, {{60, 30}}},
         {{160, 0, 40, 20}, {140, 20, 60, 80}}},
        {"vertical, margins right-to-left: the leading margin is the right one",
         Axis::vertical,
         Distribution::fill,
         Alignment::leading,
         0,
         true,
         true,
         tall,
         {{{40, 20}}, {{60, 30}}},
         {{152, 8, 40, 20}, {132, 28, 60, 64}}},
    };
    for (const auto& c : cases) {
        ui::testing::TestEnvironment env;
        if (c.rightToLeft) {
            View::appearance().setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
        }
        auto stack = ui::make<StackView>(Rect{{0, 0}, c.stackSize});
        stack->setAxis(c.axis);
        stack->setDistribution(c.distribution);
        stack->setAlignment(c.alignment);
        stack->setSpacing(c.spacing);
        stack->setLayoutMarginsRelativeArrangement(c.marginsRelative);
        std::vector<std::shared_ptr<View>> views;
        for (const auto& spec : c.views) {
            auto view = ui::make<StackArrangementItem>(spec.intrinsic);
            const auto axis =
                c.axis == Axis::horizontal ? ui::LayoutAxis::horizontal : ui::LayoutAxis::vertical;
            view->setContentHuggingPriority(spec.hugging, axis);
            view->setContentCompressionResistancePriority(spec.resistance, axis);
            view->setHidden(spec.hidden);
            stack->addArrangedSubview(view);
            if (spec.spacingAfter) {
                stack->setCustomSpacing(*spec.spacingAfter, view);
            }
            views.push_back(view);
        }
        stack->layoutIfNeeded();
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (!views[i]->isHidden()) {
                EXPECT_EQ(views[i]->frame(), c.expected[i]) << c.name << " #" << i;
            }
        }
    }
}

TEST(StackViewArrangement, CustomSpacingIsReadBackAndForgottenWithTheView) {
    ui::testing::TestEnvironment env;
    auto stack = ui::make<StackView>();
    stack->setSpacing(6);
    auto view = ui::make<StackArrangementItem>(Size{10, 10});
    stack->addArrangedSubview(view);
    EXPECT_EQ(stack->customSpacing(view), 6);
    stack->setCustomSpacing(20, view);
    EXPECT_EQ(stack->customSpacing(view), 20);
    stack->removeArrangedSubview(view);
    EXPECT_EQ(stack->customSpacing(view), 6);
}

// Rows of a form: a vertical stack pinned only at its top-leading corner takes its size from two
// horizontal stacks, which take theirs from their views.
TEST(StackViewArrangement, NestedStacksTakeTheirSizeFromTheirViews) {
    ui::testing::TestEnvironment env;
    auto container = ui::make<View>(Rect{0, 0, 320, 480});
    auto outer = ui::make<StackView>();
    outer->setAxis(Axis::vertical);
    outer->setAlignment(Alignment::leading);
    outer->setSpacing(8);
    outer->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(outer);
    ui::LayoutConstraint::activate({outer->topAnchor().equalTo(container->topAnchor()),
                                    outer->leadingAnchor().equalTo(container->leadingAnchor())});
    auto a = ui::make<StackArrangementItem>(Size{40, 20});
    auto b = ui::make<StackArrangementItem>(Size{30, 10});
    auto c = ui::make<StackArrangementItem>(Size{100, 24});
    auto d = ui::make<StackArrangementItem>(Size{50, 24});
    auto first = ui::make<StackView>(std::vector<std::shared_ptr<View>>{a, b});
    first->setAlignment(Alignment::center);
    first->setSpacing(4);
    auto second = ui::make<StackView>(std::vector<std::shared_ptr<View>>{c, d});
    second->setSpacing(4);
    outer->addArrangedSubview(first);
    outer->addArrangedSubview(second);
    container->layoutIfNeeded();

    EXPECT_EQ(outer->frame(), (Rect{0, 0, 154, 52}));
    EXPECT_EQ(first->frame(), (Rect{0, 0, 74, 20}));
    EXPECT_EQ(a->frame(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(b->frame(), (Rect{44, 5, 30, 10}));
    EXPECT_EQ(second->frame(), (Rect{0, 28, 154, 24}));
    EXPECT_EQ(c->frame(), (Rect{0, 0, 100, 24}));
    EXPECT_EQ(d->frame(), (Rect{104, 0, 50, 24}));

    // Hiding a view deep inside shrinks every stack around it on the next pass.
    d->setHidden(true);
    container->layoutIfNeeded();
    EXPECT_EQ(second->frame(), (Rect{0, 28, 100, 24}));
    EXPECT_EQ(outer->frame(), (Rect{0, 0, 100, 52}));

    // Hiding a whole row closes its gap.
    d->setHidden(false);
    first->setHidden(true);
    container->layoutIfNeeded();
    EXPECT_EQ(second->frame(), (Rect{0, 0, 154, 24}));
    EXPECT_EQ(outer->frame(), (Rect{0, 0, 154, 24}));
}

// A multi-line label in a vertical stack is as tall as its text at the width the stack gives it.
TEST(StackViewArrangement, AWrappingLabelTakesItsHeightAtTheStacksWidth) {
    ui::testing::TestEnvironment env;
    const std::string text = "A longer explanation of this limit, wrapping over a few lines of the form";
    const auto font = ui::Font::systemFont(15);
    for (const double width : {160.0, 300.0}) {
        auto stack = ui::make<StackView>(Rect{0, 0, width, 400});
        stack->setAxis(Axis::vertical);
        stack->setAlignment(Alignment::fill);
        stack->setSpacing(5);
        auto label = ui::make<ui::Label>();
        label->setNumberOfLines(0);
        label->setFont(font);
        label->setText(text);
        auto footer = ui::make<StackArrangementItem>(Size{20, 20});
        // The footer takes the space left over.
        footer->setContentHuggingPriority(200, ui::LayoutAxis::vertical);
        stack->addArrangedSubview(label);
        stack->addArrangedSubview(footer);
        stack->layoutIfNeeded();
        const double height = std::ceil(ui::TextMeasurer::boundingRect(text, font, width).height());
        EXPECT_GT(height, ui::TextMeasurer::lineHeight(font) * 1.5) << "wraps at " << width;
        EXPECT_EQ(label->frame(), (Rect{0, 0, width, height})) << width;
        EXPECT_EQ(footer->frame(), (Rect{0, height + 5, width, 400 - height - 5})) << width;
    }
}

// Equal hugging and resistance: which view gives way depends only on positions, whatever the
// frames were before.
TEST(StackViewArrangement, TheChoiceOfWhoGrowsDoesNotDependOnEarlierFrames) {
    ui::testing::TestEnvironment env;
    auto stack = ui::make<StackView>(Rect{0, 0, 300, 40});
    auto a = ui::make<StackArrangementItem>(Size{50, 20});
    auto b = ui::make<StackArrangementItem>(Size{50, 20});
    auto plainA = ui::make<View>(Rect{0, 0, 120, 10});
    auto plainB = ui::make<View>(Rect{0, 0, 10, 10});
    for (const auto& view : std::vector<std::shared_ptr<View>>{a, plainA, b, plainB}) {
        stack->addArrangedSubview(view);
    }
    stack->layoutIfNeeded();
    // The views without an intrinsic width hug least; of them the last one takes the space.
    EXPECT_EQ(a->frame(), (Rect{0, 0, 50, 40}));
    EXPECT_EQ(plainA->frame(), (Rect{50, 0, 0, 40}));
    EXPECT_EQ(b->frame(), (Rect{50, 0, 50, 40}));
    EXPECT_EQ(plainB->frame(), (Rect{100, 0, 200, 40}));

    // Moved to the front, plainB gives the space to plainA, now the last one without a width.
    stack->insertArrangedSubview(plainB, 0);
    stack->layoutIfNeeded();
    EXPECT_EQ(plainB->frame(), (Rect{0, 0, 0, 40}));
    EXPECT_EQ(plainA->frame(), (Rect{50, 0, 200, 40}));
}

} // namespace stack_arrangement_tests
