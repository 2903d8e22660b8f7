/*
 * Tests Switch: it keeps its own 51×31 size whatever frame it is given, a user toggle flips it and
 * sends valueChanged, setOn from code sends nothing, and a disabled switch cannot be toggled.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/Switch.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct SwitchFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::Switch> control = ui::make<ui::Switch>(ui::Rect{10, 10, 200, 200});
    std::vector<bool> reported;

    SwitchFixture() {
        window->addSubview(control);
        // Records isOn at each valueChanged; the lambda captures this, so the fixture must stay
        // where it was built.
        control->addTarget(
            [this](ui::Control& sender) { reported.push_back(static_cast<ui::Switch&>(sender).isOn()); },
            ui::ControlEvents::valueChanged);
    }
};

TEST(Switch, KeepsItsOwnSize) {
    SwitchFixture f;
    EXPECT_EQ(f.control->frame(), (ui::Rect{10, 10, 51, 31}));
}

TEST(Switch, AUserToggleFlipsAndSendsValueChanged) {
    SwitchFixture f;
    ui::testing::EventGenerator events;
    EXPECT_TRUE(events.toggle(f.control));
    EXPECT_TRUE(f.control->isOn());
    EXPECT_TRUE(events.toggle(f.control));
    EXPECT_FALSE(f.control->isOn());
    EXPECT_EQ(f.reported, (std::vector<bool>{true, false}));
}

TEST(Switch, SetOnFromCodeSendsNothing) {
    SwitchFixture f;
    f.control->setOn(true, true);
    EXPECT_TRUE(f.control->isOn());
    // The second argument asks for animation, which lastChangeWasAnimated reports.
    EXPECT_TRUE(f.control->lastChangeWasAnimated());
    EXPECT_TRUE(f.reported.empty());
}

TEST(Switch, ADisabledSwitchCannotBeToggled) {
    SwitchFixture f;
    f.control->setEnabled(false);
    ui::testing::EventGenerator events;
    // Toggling a disabled switch is a nonfatal failure mentioning "is disabled", and the value and
    // reports stay unchanged.
    EXPECT_NONFATAL_FAILURE(events.toggle(f.control), "is disabled");
    EXPECT_FALSE(f.control->isOn());
    EXPECT_TRUE(f.reported.empty());
}

} // namespace
