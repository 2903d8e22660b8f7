/*
 * Checks ProgressOverlay, a shared loading overlay. show puts one full-window ProgressOverlayView
 * on top of the key window and sets its title, and dismiss takes it away. showCount, dismissCount
 * and isVisible track these calls. The mask type decides whether the overlay takes the touches
 * meant for views behind it. The display style and the colour, font and logo setters decide how
 * the centred box is drawn, and setters called while the overlay shows change the live view.
 */
#include "hud/ProgressOverlay.h"
#include "hud/ProgressOverlayView.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/gestures/InputDispatcher.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/graphics/Layer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using hud::DisplayStyle;
using hud::MaskType;
using hud::ProgressOverlay;

// Every test uses the one shared overlay and gets its own test environment as a member.
class ProgressOverlayTest : public ::testing::Test {
protected:
    ProgressOverlay& overlay() { return ProgressOverlay::shared(); }
    bool windowHolds(const ui::Window& window, const std::shared_ptr<ui::View>& view) {
        const auto& subviews = window.subviews();
        // Only direct subviews of the window count.
        return std::find(subviews.begin(), subviews.end(), view) != subviews.end();
    }

    ui::testing::TestEnvironment env;
};

TEST_F(ProgressOverlayTest, ShowCoversTheKeyWindowAndDismissTakesTheOverlayAway) {
    auto window = env.makeKeyWindow();
    window->addSubview(ui::make<ui::View>(ui::Rect{0, 0, 375, 300}));

    overlay().show("Loading");

    auto view = overlay().view();
    ASSERT_TRUE(view);
    // The last subview is the topmost one, above the view added before show.
    EXPECT_EQ(window->subviews().back(), view);
    EXPECT_EQ(view->frame(), window->bounds());
    EXPECT_EQ(view->titleLabel()->text(), "Loading");
    EXPECT_FALSE(view->titleLabel()->isHidden());
    EXPECT_TRUE(view->activityIndicator()->isAnimating());
    EXPECT_TRUE(overlay().isVisible());

    overlay().dismiss();

    EXPECT_FALSE(overlay().view());
    EXPECT_FALSE(windowHolds(*window, view));
    EXPECT_FALSE(overlay().isVisible());
    EXPECT_EQ(overlay().showCount(), 1);
    EXPECT_EQ(overlay().dismissCount(), 1);
}

TEST_F(ProgressOverlayTest, SecondShowReplacesTheTitleWithOneOverlay) {
    auto window = env.makeKeyWindow();
    overlay().show("Loading");
    auto first = overlay().view();
    // A view added after the first show now sits above the overlay.
    window->addSubview(ui::make<ui::View>(ui::Rect{0, 0, 10, 10}));

    overlay().show("Saving");

    EXPECT_EQ(overlay().view(), first);
    // The second show reuses the same view and raises it back to the top without adding it twice.
    EXPECT_EQ(window->subviews().back(), first);
    EXPECT_EQ(std::count(window->subviews().begin(), window->subviews().end(), first), 1);
    EXPECT_EQ(overlay().title(), "Saving");
    EXPECT_EQ(first->titleLabel()->text(), "Saving");
    EXPECT_EQ(overlay().showCount(), 2);
}

TEST_F(ProgressOverlayTest, WithoutAKeyWindowOnlyTheStateChanges) {
    overlay().show("Loading");
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(overlay().title(), "Loading");
    EXPECT_FALSE(overlay().view());

    overlay().dismiss();
    // A dismiss while nothing shows is not counted.
    overlay().dismiss();
    EXPECT_FALSE(overlay().isVisible());
    EXPECT_EQ(overlay().dismissCount(), 1);
}

TEST_F(ProgressOverlayTest, ShowFollowsTheKeyWindow) {
    auto first = env.makeKeyWindow();
    overlay().show("Loading");
    auto second = env.makeKeyWindow();

    // The view moves from the old key window to the new one.
    overlay().show("Loading");

    EXPECT_FALSE(windowHolds(*first, overlay().view()));
    EXPECT_TRUE(windowHolds(*second, overlay().view()));
}

TEST_F(ProgressOverlayTest, StartUpStyleIsDrawn) {
    const auto theme = ui::Color::rgba(0x4C / 255.0, 0x7D / 255.0, 1);
    const auto logo = ui::Image::empty();
    overlay().setMaskType(MaskType::black);
    overlay().setDisplayStyle(DisplayStyle::custom);
    overlay().setBackgroundColor(theme);
    overlay().setForegroundColor(ui::Color::white());
    overlay().setLogoImage(logo);
    overlay().setLogoSize({35, 35});
    overlay().setTitleFont(ui::Font::systemFont(12));
    auto window = env.makeKeyWindow();

    overlay().show("Loading");

    auto view = overlay().view();
    ASSERT_TRUE(view);
    // The black mask tints the full-window view with a grey level of 0 at alpha 0.4. The custom
    // style puts the set background on the box and the set foreground on the title and spinner.
    EXPECT_TRUE(ui::sameColor(view->backgroundColor(), ui::Color::white(0, 0.4)));
    EXPECT_TRUE(ui::sameColor(view->box()->backgroundColor(), theme));
    EXPECT_TRUE(ui::sameColor(view->titleLabel()->textColor(), ui::Color::white()));
    EXPECT_TRUE(ui::sameColor(view->activityIndicator()->color(), ui::Color::white()));
    EXPECT_EQ(view->titleLabel()->font(), ui::Font::systemFont(12));
    EXPECT_EQ(view->logoView()->image(), logo);
    EXPECT_FALSE(view->logoView()->isHidden());
    EXPECT_EQ(view->logoView()->frame().size, (ui::Size{35, 35}));
    EXPECT_EQ(view->box()->layer()->cornerRadius(), hud::ProgressOverlayView::cornerRadius);
}

TEST_F(ProgressOverlayTest, BoxStacksLogoSpinnerAndTitleInTheMiddleOfTheWindow) {
    overlay().setLogoImage(ui::Image::empty());
    overlay().setLogoSize({35, 35});
    auto window = env.makeKeyWindow();
    overlay().show("Loading");
    auto view = overlay().view();
    const auto box = view->box()->frame();
    const auto logo = view->logoView()->frame();
    const auto spinner = view->activityIndicator()->frame();
    const auto title = view->titleLabel()->frame();

    // The box is centred in the window. Logo, spinner and title stack top to bottom inside it,
    // each centred across the box's width.
    EXPECT_EQ(box.center(), window->bounds().center());
    EXPECT_LT(logo.maxY(), spinner.minY());
    EXPECT_LT(spinner.maxY(), title.minY());
    for (const auto& piece : {logo, spinner, title}) {
        EXPECT_TRUE(view->box()->bounds().contains(piece)) << piece.y();
        EXPECT_DOUBLE_EQ(piece.midX(), box.width() / 2);
    }
}

TEST_F(ProgressOverlayTest, StyleChangedWhileShownAppliesAtOnce) {
    env.makeKeyWindow();
    overlay().show("Loading");
    overlay().setDisplayStyle(DisplayStyle::custom);
    overlay().setBackgroundColor(ui::Color::red());
    overlay().setTitleFont(ui::Font::systemFont(12));

    // The colour and font land on the view already shown, with no second show.
    EXPECT_TRUE(ui::sameColor(overlay().view()->box()->backgroundColor(), ui::Color::red()));
    EXPECT_EQ(overlay().view()->titleLabel()->font(), ui::Font::systemFont(12));
}

TEST_F(ProgressOverlayTest, DisplayStylesGiveTheirColours) {
    struct Case {
        DisplayStyle style;
        ui::Color background;
        ui::Color foreground;
    };
    const Case cases[] = {
        {DisplayStyle::light, ui::Color::white(), ui::Color::black()},
        {DisplayStyle::dark, ui::Color::black(), ui::Color::white()},
        {DisplayStyle::custom, ui::Color::green(), ui::Color::blue()},
    };
    env.makeKeyWindow();
    overlay().setBackgroundColor(ui::Color::green());
    overlay().setForegroundColor(ui::Color::blue());
    // The light and dark styles ignore the set colours; only the custom style uses them.
    for (const auto& c : cases) {
        overlay().setDisplayStyle(c.style);
        overlay().show("Loading");
        EXPECT_TRUE(ui::sameColor(overlay().view()->box()->backgroundColor(), c.background));
        EXPECT_TRUE(ui::sameColor(overlay().view()->titleLabel()->textColor(), c.foreground));
        overlay().dismiss();
    }
}

TEST_F(ProgressOverlayTest, ACoveringMaskTakesTheTouchesOfWhatIsBehind) {
    struct Case {
        MaskType mask;
        bool blocks;
    };
    const Case cases[] = {
        {MaskType::none, false}, {MaskType::clear, true}, {MaskType::black, true}, {MaskType::custom, true}};
    auto window = env.makeKeyWindow();
    auto behind = ui::make<ui::View>(ui::Rect{0, 0, 375, 100});
    int taps = 0;
    behind->addGestureRecognizer(ui::make<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++taps; }));
    window->addSubview(behind);
    for (const auto& c : cases) {
        taps = 0;
        overlay().setMaskType(c.mask);
        overlay().show("Loading");

        // The point 20,20 lies inside both the overlay and the view behind. hit is the view that
        // the tap reached.
        auto hit = ui::InputDispatcher::tap(*window, {20, 20});

        // With no mask, the tap goes through to the view behind. Any other mask makes the overlay
        // the hit view, and the tap recognizer never fires.
        EXPECT_EQ(hit == overlay().view(), c.blocks);
        EXPECT_EQ(taps, c.blocks ? 0 : 1);
        overlay().dismiss();
    }
    // After the last dismiss, the tap reaches the view behind again. taps was reset before the
    // last case, which blocks, so it now reads 1.
    ui::InputDispatcher::tap(*window, {20, 20});
    EXPECT_EQ(taps, 1);
}

} // namespace
