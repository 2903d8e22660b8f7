/*
 * Tests gesture recognisers driven by the EventGenerator in a window with a 300×300 container at
 * (20, 40). The cases cover tap delivery and location, which recogniser wins, how recognisers and
 * controls share touches, long-press state order, swipe directions, pan translation and velocity
 * under a view's transform, resetting translation, and a scroll view panning with no recogniser.
 * Logs record a recogniser's state as its integer: from the long-press order, 1 is began, 2
 * changed, 3 ended and 4 cancelled.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/gestures/LongPressGestureRecognizer.h"
#include "ui/gestures/PanGestureRecognizer.h"
#include "ui/gestures/SwipeGestureRecognizer.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/Label.h"
#include "ui/view/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = ui::GestureRecognizer::State;

struct GestureFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::View> container = ui::make<ui::View>(ui::Rect{20, 40, 300, 300});
    ui::testing::EventGenerator events;

    GestureFixture() { window->addSubview(container); }

    // Makes a recogniser of type R whose action logs name and state, then attaches it to view; log
    // is captured by reference, so it must outlive every event sent.
    template <class R>
    std::shared_ptr<R> attach(const std::shared_ptr<ui::View>& view, std::vector<std::string>& log,
                              std::string name) {
        auto recognizer = ui::make<R>([&log, name](ui::GestureRecognizer& r) {
            log.push_back(name + ":" + std::to_string(static_cast<int>(r.state())));
        });
        view->addGestureRecognizer(recognizer);
        return recognizer;
    }
};

TEST(Gestures, ATapReachesTheRecogniserOfTheHitViewsAncestorWithItsLocation) {
    GestureFixture f;
    std::vector<std::string> log;
    auto tap = f.attach<ui::TapGestureRecognizer>(f.container, log, "tap");
    auto label = ui::make<ui::Label>(ui::Rect{100, 100, 50, 20});
    f.container->addSubview(label);
    ui::Point location;
    tap->addTarget([&](ui::GestureRecognizer& r) { location = r.location(r.view()); });

    EXPECT_TRUE(f.events.tap(label));
    EXPECT_EQ(log, (std::vector<std::string>{"tap:3"}));
    // Location is in the recogniser's view, the container: the label's centre is (100 + 25, 100 +
    // 10).
    EXPECT_EQ(location, (ui::Point{125, 110}));
    // Once its action has run, a recogniser goes back to possible, ready for the next gesture.
    EXPECT_EQ(tap->state(), State::possible);

    tap->setEnabled(false);
    f.events.tap(label);
    EXPECT_EQ(log.size(), 1u);
}

TEST(Gestures, TheDeepestRecogniserWinsAndTapCountsMustMatch) {
    GestureFixture f;
    std::vector<std::string> log;
    f.attach<ui::TapGestureRecognizer>(f.container, log, "outer");
    auto inner = ui::make<ui::View>(ui::Rect{0, 0, 100, 100});
    f.container->addSubview(inner);
    auto doubleTap = f.attach<ui::TapGestureRecognizer>(inner, log, "double");
    doubleTap->setNumberOfTapsRequired(2);

    f.events.tap(inner);
    // The single tap on inner does not satisfy its two-tap recogniser and goes to outer instead;
    // the double tap goes only to inner's.
    f.events.tap(inner, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:3", "double:3"}));
}

TEST(Gestures, ATapOnAButtonIsTheButtonsEvenUnderATapRecogniser) {
    GestureFixture f;
    std::vector<std::string> log;
    f.attach<ui::TapGestureRecognizer>(f.container, log, "dismiss");
    auto button = ui::make<ui::Button>(ui::Rect{10, 10, 120, 44});
    f.container->addSubview(button);
    button->addTarget([&](ui::Control&) { log.push_back("button"); }, ui::ControlEvents::touchUpInside);

    // A tap on the button goes to the button, not to the container's recogniser; a tap on the
    // container itself goes to the recogniser.
    f.events.tap(button);
    f.events.tap(f.container);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "dismiss:3"}));
}

TEST(Gestures, ARecogniserOnTheControlItselfTakesTheTouch) {
    GestureFixture f;
    std::vector<std::string> log;
    auto button = ui::make<ui::Button>(ui::Rect{10, 10, 120, 44});
    f.container->addSubview(button);
    auto tap = f.attach<ui::TapGestureRecognizer>(button, log, "tap");
    for (auto [event, name] : {std::pair{ui::ControlEvents::touchUpInside, "up"},
                               std::pair{ui::ControlEvents::touchCancel, "cancel"}}) {
        button->addTarget([&log, name = std::string(name)](ui::Control&) { log.push_back(name); }, event);
    }
    // With a recogniser on the button, the recogniser takes the tap and the button gets
    // touchCancel; once it stops cancelling touches, both the recogniser and touchUpInside run.
    f.events.tap(button);
    tap->setCancelsTouchesInView(false);
    f.events.tap(button);
    EXPECT_EQ(log, (std::vector<std::string>{"tap:3", "cancel", "tap:3", "up"}));
}

TEST(Gestures, ALongPressRunsItsStatesInOrder) {
    GestureFixture f;
    std::vector<std::string> log;
    auto press = f.attach<ui::LongPressGestureRecognizer>(f.container, log, "press");
    EXPECT_EQ(press->minimumPressDuration(), 0.5);

    // Each list gives the states the press goes through, and the action runs once for each;
    // afterwards the recogniser is back in possible.
    f.events.longPress(f.container, {State::began, State::changed, State::changed, State::ended});
    f.events.longPress(f.container, {State::began, State::cancelled});
    EXPECT_EQ(log,
              (std::vector<std::string>{"press:1", "press:2", "press:2", "press:3", "press:1", "press:4"}));
    EXPECT_EQ(press->state(), State::possible);
}

TEST(Gestures, ASwipeIsRecognisedOnlyInItsDirections) {
    GestureFixture f;
    std::vector<std::string> log;
    auto swipe = f.attach<ui::SwipeGestureRecognizer>(f.container, log, "swipe");
    swipe->setDirection(ui::SwipeDirection::up | ui::SwipeDirection::down);

    // Left and right are not in the set direction, so only down and up are recognised, and
    // lastDirection keeps the later one, up.
    for (auto direction : {ui::SwipeDirection::left, ui::SwipeDirection::down, ui::SwipeDirection::right,
                           ui::SwipeDirection::up}) {
        f.events.swipe(f.container, direction);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"swipe:3", "swipe:3"}));
    EXPECT_EQ(swipe->lastDirection(), ui::SwipeDirection::up);
}

TEST(Gestures, APanReportsTranslationAndVelocityInTheViewsCoordinates) {
    GestureFixture f;
    auto sheet = ui::make<ui::View>(ui::Rect{0, 100, 300, 200});
    f.container->addSubview(sheet);
    std::vector<std::pair<State, ui::Point>> seen;
    ui::Point velocity;
    auto pan = ui::make<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
        auto& recognizer = static_cast<ui::PanGestureRecognizer&>(r);
        seen.emplace_back(r.state(), recognizer.translation(r.view()));
        velocity = recognizer.velocity(r.view());
    });
    sheet->addGestureRecognizer(pan);

    // Translation is measured from where the pan began; the ended callback repeats the last
    // translation, and velocity is the one given.
    f.events.pan(sheet, {{0, 50}, {0, 150}}, {0, 1200});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(State::began, ui::Point{0, 50}));
    EXPECT_EQ(seen[1], std::make_pair(State::changed, ui::Point{0, 150}));
    EXPECT_EQ(seen[2], std::make_pair(State::ended, ui::Point{0, 150}));
    EXPECT_EQ(velocity, (ui::Point{0, 1200}));

    // A view drawn at twice the size sees half the movement.
    sheet->setTransform(ui::AffineTransform::makeScale(2, 2));
    seen.clear();
    f.events.pan(sheet, {{0, 80}}, {0, 400});
    EXPECT_EQ(seen.back().second, (ui::Point{0, 40}));
    EXPECT_EQ(velocity, (ui::Point{0, 200}));
}

TEST(Gestures, SetTranslationRestartsTheMeasure) {
    GestureFixture f;
    std::vector<ui::Point> seen;
    auto pan = ui::make<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
        auto& recognizer = static_cast<ui::PanGestureRecognizer&>(r);
        seen.push_back(recognizer.translation(nullptr));
        // Resetting to zero in every callback makes each report the movement since the one before:
        // 10, then 25 − 10, then 45 − 25, and 0 at the end.
        recognizer.setTranslation({}, nullptr);
    });
    f.container->addGestureRecognizer(pan);
    f.events.pan(f.container, {{10, 0}, {25, 0}, {45, 0}});
    EXPECT_EQ(seen, (std::vector<ui::Point>{{10, 0}, {15, 0}, {20, 0}, {0, 0}}));
}

TEST(Gestures, APanWithoutARecogniserScrollsTheScrollView) {
    GestureFixture f;
    auto scroll = ui::make<ui::ScrollView>(ui::Rect{0, 0, 300, 300});
    scroll->setContentSize({300, 1000});
    f.container->addSubview(scroll);
    // The offset moves against the finger: dragging up by 400 scrolls down by 400.
    f.events.pan(scroll, {{0, -120}, {0, -400}});
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 400}));
    // Pulled past the end, the content stretches less than the finger moved, then springs back.
    f.events.pan(scroll, {{0, -2000}});
    // The farthest offset is 1000 − 300 = 700; the drag of 2000 goes past it, but by less than the
    // 300 of the view's height.
    EXPECT_GT(scroll->contentOffset().y, 700);
    EXPECT_LT(scroll->contentOffset().y, 700 + 300);
    f.env.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 700}));
}

} // namespace
