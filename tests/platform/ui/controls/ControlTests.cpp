/*
 * Tests Control's target–action dispatch through Button: actions run in the order added for every
 * event they match, and are removed by id or by event. Further cases cover an action removed
 * during dispatch, member targets held weakly, the events a tap sends and when highlighting holds,
 * and a touch passing through a disabled control.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::ControlEvents;

// Member target for the weak-hold test; it only counts calls.
struct Owner : foundation::Object {
    int taps = 0;
    void tapped(ui::Button& sender) {
        (void)sender;
        ++taps;
    }
};

TEST(Control, SendActionsRunsTheActionsOfTheEventsInTheOrderAdded) {
    ui::testing::TestEnvironment env;
    auto button = ui::make<ui::Button>(ui::Button::ButtonType::system);
    std::vector<std::string> log;
    button->addTarget([&](ui::Control&) { log.push_back("first"); }, ControlEvents::touchUpInside);
    button->addTarget([&](ui::Control&) { log.push_back("value"); }, ControlEvents::valueChanged);
    const auto both = button->addTarget([&](ui::Control&) { log.push_back("both"); },
                                        ControlEvents::touchUpInside | ControlEvents::valueChanged);

    // "first" and "both" match touchUpInside and run in the order added; "value" does not match.
    button->sendActions(ControlEvents::touchUpInside);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "both"}));

    log.clear();
    button->removeTarget(both);
    // With both events sent, each matching action still runs only once.
    button->sendActions(ControlEvents::touchUpInside | ControlEvents::valueChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "value"}));

    log.clear();
    // Removes every action registered for touchUpInside, leaving only "value", so allControlEvents
    // reports valueChanged alone.
    button->removeTargets(ControlEvents::touchUpInside);
    button->sendActions(ControlEvents::allEvents);
    EXPECT_EQ(log, (std::vector<std::string>{"value"}));
    EXPECT_EQ(button->allControlEvents(), ControlEvents::valueChanged);
}

TEST(Control, AnActionRemovedByAnEarlierOneDoesNotRun) {
    ui::testing::TestEnvironment env;
    auto button = ui::make<ui::Button>();
    int second = 0;
    // Captured by reference, so the first action sees the id assigned on the next line when it
    // finally runs.
    ui::Control::TargetId secondId = 0;
    button->addTarget([&](ui::Control& sender) { sender.removeTarget(secondId); },
                      ControlEvents::touchUpInside);
    secondId = button->addTarget([&](ui::Control&) { ++second; }, ControlEvents::touchUpInside);
    button->sendActions(ControlEvents::touchUpInside);
    EXPECT_EQ(second, 0);
}

TEST(Control, AMemberTargetIsHeldWeakly) {
    ui::testing::TestEnvironment env;
    auto button = ui::make<ui::Button>();
    auto owner = ui::make<Owner>();
    button->addTarget(owner, &Owner::tapped, ControlEvents::touchUpInside);
    button->sendActions(ControlEvents::touchUpInside);
    EXPECT_EQ(owner->taps, 1);

    // Once owner is reset the weak reference expires, so the button held no strong reference; the
    // last send must then find no target to call.
    std::weak_ptr<Owner> weak = owner;
    owner.reset();
    EXPECT_TRUE(weak.expired());
    button->sendActions(ControlEvents::touchUpInside);
}

TEST(Control, ATapSendsTouchDownThenTouchUpInsideWhileHighlighted) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto button = ui::make<ui::Button>(ui::Rect{20, 20, 100, 44});
    window->addSubview(button);
    std::vector<std::string> log;
    button->addTarget(
        [&](ui::Control& c) { log.push_back(c.isHighlighted() ? "down(highlighted)" : "down"); },
        ControlEvents::touchDown);
    button->addTarget([&](ui::Control& c) { log.push_back(c.isHighlighted() ? "up(highlighted)" : "up"); },
                      ControlEvents::touchUpInside);
    button->addTarget([&](ui::Control&) { log.push_back("primary"); }, ControlEvents::primaryActionTriggered);
    button->addTarget([&](ui::Control&) { log.push_back("cancel"); }, ControlEvents::touchCancel);

    ui::testing::EventGenerator events;
    EXPECT_TRUE(events.tap(button));
    // touchDown sees the control highlighted; by touchUpInside the highlight has already gone, and
    // primaryActionTriggered follows; no touchCancel is sent.
    EXPECT_EQ(log, (std::vector<std::string>{"down(highlighted)", "up", "primary"}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST(Control, ATouchOnADisabledControlFallsThroughToTheViewBehind) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto behind = ui::make<ui::Button>(ui::Rect{0, 0, 200, 200});
    auto front = ui::make<ui::Button>(ui::Rect{50, 50, 100, 100});
    window->addSubview(behind);
    window->addSubview(front);
    int behindTaps = 0, frontTaps = 0;
    behind->addTarget([&](ui::Control&) { ++behindTaps; }, ControlEvents::touchUpInside);
    front->addTarget([&](ui::Control&) { ++frontTaps; }, ControlEvents::touchUpInside);
    front->setEnabled(false);

    ui::testing::EventGenerator events;
    // (100, 100) lies inside both buttons, since front covers 50–150, yet the disabled front lets
    // the tap through to behind.
    events.tapAt({100, 100});
    EXPECT_EQ(frontTaps, 0);
    EXPECT_EQ(behindTaps, 1);
}

} // namespace
