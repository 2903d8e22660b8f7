/*
 * Checks that EventGenerator taps and scrolls only views a user could reach. Each unreachable case
 * becomes a non-fatal gtest failure whose message gives the reason and shows the window's view
 * tree. ButtonFixture builds a key window holding a 375×200 panel at y 100 with a "Pay" button
 * that counts touchUpInside events. Each case builds its own fixture, so one case's changes never
 * reach the next. Further tests cover partly visible buttons, taps passed up from views that take
 * no touches, layout before hit testing, taps at raw points, and scrolling.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/ScrollView.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Members are built in declaration order, so the environment exists before the key window is made
// from it.
struct ButtonFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::View> panel = ui::make<ui::View>(ui::Rect{0, 100, 375, 200});
    std::shared_ptr<ui::Button> button = ui::make<ui::Button>(ui::Rect{20, 20, 120, 44});
    int taps = 0;

    ButtonFixture() {
        window->addSubview(panel);
        panel->addSubview(button);
        button->setTitle("Pay");
        // Only a completed touchUpInside adds to the count, so the count proves the whole tap
        // happened.
        button->addTarget([this](ui::Control&) { ++taps; }, ui::ControlEvents::touchUpInside);
    }
};

TEST(EventGenerator, AnUnreachableTargetFailsTheTestWithTheViewTree) {
    struct Case {
        const char* name;
        std::function<void(ButtonFixture&)> arrange;
        const char* message;
    };
    // Each message is a substring the single expected failure must contain.
    const Case cases[] = {
        {"hidden", [](ButtonFixture& f) { f.button->setHidden(true); }, "is hidden"},
        {"hidden ancestor", [](ButtonFixture& f) { f.panel->setHidden(true); }, "is hidden (ancestor <View"},
        {"transparent", [](ButtonFixture& f) { f.button->setAlpha(0); }, "is transparent"},
        {"disabled", [](ButtonFixture& f) { f.button->setEnabled(false); }, "is disabled"},
        {"ancestor without interaction", [](ButtonFixture& f) { f.panel->setUserInteractionEnabled(false); },
         "does not take touches"},
        {"covered",
         [](ButtonFixture& f) {
             // A sibling added after the button lies above it and covers the panel's whole bounds;
             // the failure names it by its description.
             f.panel->addSubview(ui::make<ui::View>(ui::Rect{0, 0, 375, 200}));
         },
         "is covered by <View: frame = (0 0; 375 200)>"},
        {"off screen",
         [](ButtonFixture& f) {
             // x 500 puts the button wholly to the right of the 375-wide panel.
             f.button->setFrame({500, 20, 120, 44});
         },
         "is off screen"},
        {"clipped away by its superview",
         [](ButtonFixture& f) {
             // y 300 is below the panel's 200-point height, so the panel's bounds cut the button
             // off.
             f.button->setFrame({20, 300, 120, 44});
         },
         "is off screen"},
        {"not in a window", [](ButtonFixture& f) { f.panel->removeFromSuperview(); }, "is not in a window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture f;
        c.arrange(f);
        ui::testing::EventGenerator events;
        // The macro needs exactly one non-fatal failure containing the message, and the blocked
        // tap must not reach the button.
        EXPECT_NONFATAL_FAILURE(events.tap(f.button), c.message);
        EXPECT_EQ(f.taps, 0);
    }
}

TEST(EventGenerator, TheFailureShowsTheWindowTree) {
    ButtonFixture f;
    f.button->setEnabled(false);
    ui::testing::EventGenerator events;
    // The tree dump lists the button with its frame in its superview's coordinates and its title.
    EXPECT_NONFATAL_FAILURE(events.tap(f.button), "Button frame=(20 20; 120 44) text=\"Pay\"");
}

TEST(EventGenerator, AReachableButtonIsTappedEvenWhenPartlyOffScreen) {
    ButtonFixture f;
    // Spanning x 300 to 420 leaves 300 to 375 inside the panel, which is enough to tap.
    f.button->setFrame({300, 20, 120, 44});
    ui::testing::EventGenerator events;
    EXPECT_TRUE(events.tap(f.button));
    EXPECT_EQ(f.taps, 1);
}

TEST(EventGenerator, AViewThatTakesNoTouchesPassesTheTapToItsAncestors) {
    ButtonFixture f;
    // The label lies inside the button; since it takes no touches, the tap goes to the button.
    auto label = ui::make<ui::View>(ui::Rect{10, 10, 50, 20});
    label->setUserInteractionEnabled(false);
    f.button->addSubview(label);
    ui::testing::EventGenerator events;
    EXPECT_TRUE(events.tap(label));
    EXPECT_EQ(f.taps, 1);
}

TEST(EventGenerator, ConstraintsAreLaidOutBeforeHitTesting) {
    ButtonFixture f;
    auto late = ui::make<ui::Button>();
    late->setTranslatesAutoresizingMaskIntoConstraints(false);
    f.panel->addSubview(late);
    // No frame is set; the constraints place the button at (200, 100) in the panel at 80×40, so
    // the tap can only find it once layout has run.
    for (auto constraint :
         {late->leadingAnchor().equalTo(f.panel->leadingAnchor(), 200),
          late->topAnchor().equalTo(f.panel->topAnchor(), 100), late->widthAnchor().equalToConstant(80),
          late->heightAnchor().equalToConstant(40)}) {
        constraint->setActive(true);
    }
    int lateTaps = 0;
    late->addTarget([&](ui::Control&) { ++lateTaps; }, ui::ControlEvents::touchUpInside);
    ui::testing::EventGenerator events;
    EXPECT_TRUE(events.tap(late));
    EXPECT_EQ(lateTaps, 1);
}

TEST(EventGenerator, TapAtLandsWhereverThePointIs) {
    ButtonFixture f;
    std::vector<ui::Point> seen;
    auto recognizer = ui::make<ui::TapGestureRecognizer>(
        [&](ui::GestureRecognizer& r) { seen.push_back(r.location(nullptr)); });
    f.window->addGestureRecognizer(recognizer);
    ui::testing::EventGenerator events;
    // Window point (60, 140) is inside the button, which sits at x 20–140, y 120–164 in window
    // coordinates.
    EXPECT_TRUE(events.tapAt({60, 140}));
    EXPECT_TRUE(events.tapAt({300, 600}));
    EXPECT_EQ(f.taps, 1);
    // Only the tap on empty window space reaches the window's recognizer; the button consumes the
    // first tap.
    EXPECT_EQ(seen, (std::vector<ui::Point>{{300, 600}}));
}

TEST(EventGenerator, ScrollingNeedsAReachableScrollingView) {
    ButtonFixture f;
    auto scroll = ui::make<ui::ScrollView>(ui::Rect{0, 0, 375, 200});
    scroll->setContentSize({375, 800});
    f.panel->addSubview(scroll);
    ui::testing::EventGenerator events;
    // Content 800 high in a 200-high view allows offsets up to 600, so 250 is in range.
    EXPECT_TRUE(events.scroll(scroll, {0, 250}));
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 250}));
    scroll->setScrollEnabled(false);
    // With scrolling off the request fails and the offset stays at 250.
    EXPECT_NONFATAL_FAILURE(events.scroll(scroll, {0, 0}), "scrolling is off");
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 250}));
}

} // namespace
