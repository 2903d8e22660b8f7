#include "testing/TestEnvironment.h"
#include "ui/layout/StackView.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace {

using ui::Rect;
using ui::StackView;
using ui::View;

// A view with a natural width (and height) like a label.
class Sized : public View {
    FOUNDATION_OBJECT(Sized)
public:
    ui::Size intrinsicContentSize() const override { return natural_; }

protected:
    explicit Sized(ui::Size natural)
        : natural_(natural) {}

private:
    ui::Size natural_;
};

struct StackCase {
    const char* name;
    StackView::Distribution distribution;
    StackView::Alignment alignment;
    bool hideMiddle;
    std::vector<Rect> expected;
};

TEST(StackView, DistributesAlongTheAxis) {
    const StackCase cases[] = {
        {"fill gives the rest to the flexible view",
         StackView::Distribution::fill,
         StackView::Alignment::fill,
         false,
         {{0, 0, 40, 50}, {50, 0, 130, 50}, {190, 0, 10, 50}}},
        {"fill equally",
         StackView::Distribution::fillEqually,
         StackView::Alignment::fill,
         false,
         {{0, 0, 60, 50}, {70, 0, 60, 50}, {140, 0, 60, 50}}},
        {"equal spacing",
         StackView::Distribution::equalSpacing,
         StackView::Alignment::fill,
         false,
         {{0, 0, 40, 50}, {115, 0, 0, 50}, {190, 0, 10, 50}}},
        {"hidden view takes no space",
         StackView::Distribution::fillEqually,
         StackView::Alignment::fill,
         true,
         {{0, 0, 95, 50}, {}, {105, 0, 95, 50}}},
        {"centre alignment keeps the natural height",
         StackView::Distribution::fill,
         StackView::Alignment::center,
         false,
         {{0, 15, 40, 20}, {50, 25, 130, 0}, {190, 20, 10, 10}}},
        {"trailing alignment",
         StackView::Distribution::fill,
         StackView::Alignment::trailing,
         false,
         {{0, 30, 40, 20}, {50, 50, 130, 0}, {190, 40, 10, 10}}},
    };
    for (const auto& c : cases) {
        ui::testing::TestEnvironment env;
        auto first = ui::make<Sized>(ui::Size{40, 20});
        auto middle = ui::make<View>();
        auto last = ui::make<Sized>(ui::Size{10, 10});
        auto stack = ui::make<StackView>(std::vector<std::shared_ptr<View>>{first, middle, last});
        stack->setFrame({0, 0, 200, 50});
        stack->setSpacing(10);
        stack->setDistribution(c.distribution);
        stack->setAlignment(c.alignment);
        middle->setHidden(c.hideMiddle);
        stack->layoutIfNeeded();
        const std::vector<std::shared_ptr<View>> views{first, middle, last};
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (!views[i]->isHidden()) {
                EXPECT_EQ(views[i]->frame(), c.expected[i]) << c.name << " #" << i;
            }
        }
    }
}

TEST(StackView, VerticalAxisFixedSizesAndRemoval) {
    ui::testing::TestEnvironment env;
    auto stack = ui::make<StackView>(Rect{0, 0, 100, 300});
    stack->setAxis(StackView::Axis::vertical);
    stack->setSpacing(5);
    auto top = ui::make<View>();
    auto bottom = ui::make<View>();
    stack->addArrangedSubview(top);
    stack->addArrangedSubview(bottom);
    ui::LayoutConstraint::activate({top->heightAnchor().equalToConstant(30)});
    EXPECT_FALSE(top->translatesAutoresizingMaskIntoConstraints());
    stack->layoutIfNeeded();
    EXPECT_EQ(top->frame(), (Rect{0, 0, 100, 30}));
    EXPECT_EQ(bottom->frame(), (Rect{0, 35, 100, 265}));

    top->removeFromSuperview();
    EXPECT_EQ(stack->arrangedSubviews(), std::vector<std::shared_ptr<View>>{bottom})
        << "leaving the stack also un-arranges";
    stack->removeArrangedSubview(bottom);
    EXPECT_TRUE(stack->arrangedSubviews().empty());
    EXPECT_EQ(bottom->superview(), stack) << "un-arranging keeps the subview";
}

TEST(StackView, RightToLeftRunsFromTheRightAndIntrinsicSizeSums) {
    ui::testing::TestEnvironment env;
    View::appearance().setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
    auto a = ui::make<Sized>(ui::Size{40, 20});
    auto b = ui::make<Sized>(ui::Size{10, 30});
    auto stack = ui::make<StackView>(std::vector<std::shared_ptr<View>>{a, b});
    stack->setSpacing(4);
    EXPECT_EQ(stack->intrinsicContentSize(), (ui::Size{54, 30}));
    stack->setFrame({0, 0, 100, 30});
    stack->setDistribution(StackView::Distribution::fillEqually);
    stack->layoutIfNeeded();
    EXPECT_EQ(a->frame(), (Rect{52, 0, 48, 30}));
    EXPECT_EQ(b->frame(), (Rect{0, 0, 48, 30}));
}

} // namespace
