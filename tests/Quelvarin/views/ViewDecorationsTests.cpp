/*
 * Checks the view decoration helpers in a test environment. dropShadow is expected to set the
 * layer's shadow fields and a path taken from the view's bounds at call time. applyGradient is
 * expected to keep a single gradient sublayer at the bottom of the stack and clear the background
 * colour. removeBlurEffect is expected to take away visual-effect views only when they are direct
 * subviews. The local gradients helper lets each test count and inspect the gradient sublayers
 * that result.
 */
#include "Quelvarin/views/ViewDecorations.h"
#include "testing/TestEnvironment.h"
#include "ui/graphics/GradientLayer.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/Path.h"
#include "ui/view/View.h"
#include "ui/view/VisualEffectView.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

// Walks only the direct sublayers of the view's layer, in order; dynamic_pointer_cast drops plain
// layers, so the result holds gradients alone.
std::vector<std::shared_ptr<ui::GradientLayer>> gradients(const ui::View& view) {
    std::vector<std::shared_ptr<ui::GradientLayer>> found;
    for (const auto& layer : view.layer()->sublayers()) {
        if (auto gradient = std::dynamic_pointer_cast<ui::GradientLayer>(layer)) {
            found.push_back(gradient);
        }
    }
    return found;
}

TEST(DropShadow, ShadowsTheBoundsOfTheMomentAndStopsClipping) {
    ui::testing::TestEnvironment env;
    const auto tile = foundation::make<ui::View>(ui::Rect{10, 20, 160, 90});
    // Clipping is switched on first so the test can show that dropShadow turns masking off, since
    // a masked layer would cut its own shadow away.
    tile->setClipsToBounds(true);
    const auto colour = ui::Color::rgba(0x42 / 255.0, 0x2A / 255.0, 0x78 / 255.0, 0.04);

    dropShadow(*tile, colour, 1.0F, ui::Size{4, 8}, 16);
    // The resize comes after the call: the path must still be the 160×90 rectangle from the call,
    // at origin 0,0 in the layer's own space, not the frame origin 10,20.
    tile->setFrame({10, 20, 300, 300});

    const auto& layer = *tile->layer();
    EXPECT_FALSE(layer.masksToBounds());
    EXPECT_EQ(layer.shadowColor(), colour);
    EXPECT_EQ(layer.shadowOpacity(), 1.0F);
    EXPECT_EQ(layer.shadowOffset(), (ui::Size{4, 8}));
    EXPECT_EQ(layer.shadowRadius(), 16);
    ASSERT_TRUE(layer.shadowPath());
    EXPECT_EQ(*layer.shadowPath(), ui::Path::rect({0, 0, 160, 90}))
        << "the path does not follow the new size";
}

TEST(DropShadow, WithoutAnOffsetUsesOneByOneAndBeforeLayoutTheZeroRectangle) {
    ui::testing::TestEnvironment env;
    const auto view = foundation::make<ui::View>();

    // With no offset given, the 1×1 default applies. A default-made view has a zero frame, so the
    // path taken at call time is the zero rectangle.
    dropShadow(*view, ui::Color::black(), 0.5F, std::nullopt, 3);

    EXPECT_EQ(view->layer()->shadowOffset(), (ui::Size{1, 1}));
    EXPECT_EQ(*view->layer()->shadowPath(), ui::Path::rect({0, 0, 0, 0}));
}

TEST(ApplyGradient, KeepsOneGradientBelowEverythingElse) {
    ui::testing::TestEnvironment env;
    const auto bar = foundation::make<ui::View>(ui::Rect{0, 0, 375, 100});
    bar->setBackgroundColor(ui::Color::red());
    // One ordinary layer and one gradient that applyGradient did not make are added first, to see
    // which of them survive.
    const auto other = foundation::make<ui::Layer>();
    bar->layer()->addSublayer(other);
    const auto foreign = foundation::make<ui::GradientLayer>();
    bar->layer()->addSublayer(foreign);
    const auto top = ui::Color::rgba(0x89 / 255.0, 0x01 / 255.0, 0x59 / 255.0);
    const auto bottom = ui::Color::rgba(0x27 / 255.0, 0, 0x72 / 255.0);

    applyGradient(*bar, {ui::Color::white(), ui::Color::black()}, true);
    // The second call's colours must win over the first. Afterwards exactly one gradient remains
    // beside the ordinary layer, so both the foreign gradient and the first call's gradient are
    // gone.
    applyGradient(*bar, {top, bottom}, true);

    const auto found = gradients(*bar);
    ASSERT_EQ(found.size(), 1u);
    const auto& gradient = *found[0];
    // The first sublayer is the lowest in drawing order, so the gradient sits beneath the ordinary
    // layer.
    EXPECT_EQ(bar->layer()->sublayers().front(), found[0]);
    EXPECT_EQ(bar->layer()->sublayers().size(), 2u);
    EXPECT_EQ(gradient.colors(), (std::vector<ui::Color>{top, bottom}));
    // A vertical gradient gets explicit stops at 0 and 1 and runs from the top centre (0.5,0) to
    // the bottom centre (0.5,1) in unit coordinates.
    EXPECT_EQ(gradient.locations(), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(gradient.startPoint(), (ui::Point{0.5, 0}));
    EXPECT_EQ(gradient.endPoint(), (ui::Point{0.5, 1}));
    EXPECT_EQ(gradient.frame(), (ui::Rect{0, 0, 375, 100}));
    // The red background is set to clear so it cannot show through the gradient.
    EXPECT_EQ(bar->backgroundColor(), ui::Color::clear());
}

TEST(ApplyGradient, HorizontalRunsLeftToRightAndAnEmptyListDrawsNothing) {
    ui::testing::TestEnvironment env;
    const auto view = foundation::make<ui::View>(ui::Rect{0, 0, 100, 40});

    applyGradient(*view, {ui::Color::white(), ui::Color::black()}, false);
    auto gradient = gradients(*view).at(0);
    EXPECT_EQ(gradient->startPoint(), (ui::Point{0, 0.5}));
    EXPECT_EQ(gradient->endPoint(), (ui::Point{1, 0.5}));
    // A horizontal gradient runs from the left middle to the right middle and leaves the stop
    // locations unset.
    EXPECT_FALSE(gradient->locations());

    // An empty colour list still leaves a gradient layer in place, but one with no colours that
    // cannot draw.
    applyGradient(*view, {}, true);
    gradient = gradients(*view).at(0);
    EXPECT_TRUE(gradient->colors().empty());
    EXPECT_FALSE(gradient->isDrawable());
    EXPECT_EQ(view->backgroundColor(), ui::Color::clear());
}

TEST(RemoveBlurEffect, RemovesOnlyDirectVisualEffectSubviews) {
    ui::testing::TestEnvironment env;
    const auto view = foundation::make<ui::View>();
    const auto blur = foundation::make<ui::VisualEffectView>(ui::BlurEffectStyle::dark);
    const auto plain = foundation::make<ui::View>();
    const auto deeper = foundation::make<ui::VisualEffectView>(ui::BlurEffectStyle::light);
    view->addSubview(blur);
    view->addSubview(plain);
    plain->addSubview(deeper);

    removeBlurEffect(*view);
    // plain's superview is view itself, so this repeats the call on view. The second call must
    // change nothing, and deeper, a grandchild of view, must stay inside plain.
    removeBlurEffect(*plain->superview());

    EXPECT_EQ(view->subviews(), std::vector<std::shared_ptr<ui::View>>{plain});
    EXPECT_EQ(deeper->superview(), plain);
}

} // namespace
