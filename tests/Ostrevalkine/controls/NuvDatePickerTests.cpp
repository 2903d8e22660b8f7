/*
 * Drives the shared modal date picker from the outside and checks its frames, colours, reported
 * dates and open state. Each test builds a key window through PickerScreen, presents the picker
 * with nuvAddDatePicker, then taps and turns the wheel with EventGenerator. PickerScreen installs
 * a Done callback that appends each reported date to reported, so an empty vector means nothing
 * was reported. NuvDatePicker::shared() is one instance across presentations, so several tests
 * present it more than once. This checks that bounds, constraints, the initial date and the
 * callback are replaced each time rather than carried over.
 */
#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "testing/EventGenerator.h"
#include "testing/Finders.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/ViewController.h"
#include "ui/controls/DatePicker.h"
#include "ui/graphics/Layer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using ostrevalkine::NuvDatePicker;

namespace {

// Seconds in one day, used with addingTimeInterval to move dates by whole days.
constexpr double day = 24 * 60 * 60;

// Frames computed from fractions of the screen match to rounding.
void expectFrame(const ui::Rect& actual, const ui::Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// A key window with a plain root screen, the library's colours loaded, and what Done reports.
struct PickerScreen {
    explicit PickerScreen(ui::testing::TestEnvironment& environment)
        : env(environment)
        , window(environment.makeKeyWindow())
        , root(foundation::make<ui::ViewController>()) {
        // The colour system is configured before any presentation so the picker's themed toolbar
        // tints can resolve.
        ostrevalkine::NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
        window->setRootViewController(root);
        env.layout();
        // The callback captures only this, so reports land in the fixture's reported vector in
        // call order.
        picker()->getSelectedDate = [this](std::optional<foundation::Date> date) {
            reported.push_back(date);
        };
    }

    static std::shared_ptr<NuvDatePicker> picker() { return NuvDatePicker::shared(); }

    // All four arguments default to none, so a bare open() presents without bounds, initial date
    // or height; white goes in as the background and black as the text colour, which the first
    // test checks on the wheel.
    void open(std::optional<foundation::Date> minDate = std::nullopt,
              std::optional<foundation::Date> maxDate = std::nullopt,
              std::optional<foundation::Date> selected = std::nullopt,
              std::optional<double> height = std::nullopt) {
        picker()->nuvAddDatePicker(ui::Color::white(), ui::Color::black(), minDate, maxDate, selected,
                                   height);
        // Layout runs after presenting so frames are settled before tests read them or tap at
        // points inside them.
        env.layout();
    }

    bool tapDone() { return events.tap(ui::testing::findByText("Done")); }
    // (20, 20) lies on the dimmed backdrop but outside the card, whose top on the 667-point screen
    // is at about 183 with the default height.
    bool tapBackdrop() { return events.tapAt({20, 20}); }

    ui::testing::TestEnvironment& env;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
    ui::testing::EventGenerator events;
    std::vector<std::optional<foundation::Date>> reported;
};

TEST(NuvDatePicker, CoversTheTopScreenWithACentredCard) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    screen.open();

    const auto picker = NuvDatePicker::shared();
    const auto backdrop = picker->dimmedView();
    EXPECT_EQ(backdrop->superview(), screen.root->view());
    // The backdrop fills the whole 375 by 667 screen and is a subview of the root controller's
    // view, not of the window.
    EXPECT_EQ(backdrop->frame(), (ui::Rect{0, 0, 375, 667}));
    EXPECT_EQ(backdrop->tag(), 100);
    EXPECT_DOUBLE_EQ(backdrop->backgroundColor()->alphaComponent(), 0.8);
    const auto card = picker->viewContent();
    // The card is 90% of the width and centred: 375 × 0.9 = 337.5 wide with 18.75 on each side.
    // Its default height is 45% of the screen, 667 × 0.45 = 300.15, centred at y = (667 − 300.15)
    // / 2 = 183.425.
    expectFrame(card->frame(), {18.75, (667 - 667 * 0.45) / 2, 337.5, 667 * 0.45});
    EXPECT_DOUBLE_EQ(card->layer()->cornerRadius(), 20);
    EXPECT_TRUE(card->clipsToBounds());
    EXPECT_EQ(picker->tool_Bar()->frame(), (ui::Rect{0, 0, 337.5, 50}));
    // The wheel fills the card below the 50-point toolbar, so it is 300.15 − 50 = 250.15 tall.
    expectFrame(picker->date_Picker()->frame(), {0, 50, 337.5, 667 * 0.45 - 50});

    const auto wheel = picker->date_Picker();
    EXPECT_EQ(wheel->datePickerMode(), ui::DatePicker::Mode::date);
    EXPECT_EQ(wheel->datePickerStyle(), ui::DatePicker::Style::wheels);
    EXPECT_FALSE(wheel->highlightsToday());
    EXPECT_EQ(wheel->textColor(), ui::Color::black());
    EXPECT_EQ(wheel->backgroundColor(), ui::Color::white());
    EXPECT_EQ(picker->tool_Bar()->backgroundColor(), ui::Color::white());
    EXPECT_NE(ui::testing::findByText("Select Date"), nullptr);
}

TEST(NuvDatePicker, ToolbarTitlesFollowTheThemeInLightAndDark) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    screen.open();
    const auto& items = NuvDatePicker::shared()->tool_Bar()->items();
    ASSERT_EQ(items.size(), 3u);
    const ui::TraitCollection light{.userInterfaceStyle = ui::UserInterfaceStyle::light};
    const ui::TraitCollection dark{.userInterfaceStyle = ui::UserInterfaceStyle::dark};
    // The outer items 0 and 2 carry a dynamic tint resolved separately for light and dark; item 1
    // is the spacer view tagged 2100, which takes no touches.
    for (const auto index : {0u, 2u}) {
        ASSERT_TRUE(items[index].tintColor);
        EXPECT_EQ(items[index].tintColor->resolved(light),
                  ui::Color::rgba(0x2F / 255.0, 0x5B / 255.0, 0xEA / 255.0));
        EXPECT_EQ(items[index].tintColor->resolved(dark),
                  ui::Color::rgba(0x7C / 255.0, 0x9B / 255.0, 0xFF / 255.0));
    }
    EXPECT_EQ(items[1].barItem->customView()->tag(), 2100);
    EXPECT_FALSE(items[1].barItem->customView()->isUserInteractionEnabled());
}

struct SpacerCase {
    double screenWidth;
    double spacerWidth;
};

class Spacer : public ::testing::TestWithParam<SpacerCase> {};

TEST_P(Spacer, PushesDoneTowardsTheTrailingSide) {
    ui::testing::TestEnvironment env;
    env.setScreenSize(GetParam().screenWidth, 667);
    PickerScreen screen(env);
    screen.open();
    const auto spacer = NuvDatePicker::shared()->tool_Bar()->viewWithTag(2100);
    ASSERT_NE(spacer, nullptr);
    EXPECT_NEAR(spacer->frame().width(), GetParam().spacerWidth, 1e-9);
    EXPECT_DOUBLE_EQ(spacer->frame().height(), 45);
}

// The spacer width depends on the screen width: 145.125 at 375 points and 100.8 at 320, with a
// height of 45 in both.
INSTANTIATE_TEST_SUITE_P(NuvDatePicker, Spacer,
                         ::testing::Values(SpacerCase{375, 145.125}, SpacerCase{320, 100.8}));

TEST(NuvDatePicker, DoneWithoutTurningTheWheelReportsNowAndCloses) {
    ui::testing::TestEnvironment env;
    // Moves the test clock before presenting; Done is then expected to report exactly Date::now(),
    // since no time passes between opening and tapping.
    env.advance(1000);
    PickerScreen screen(env);
    screen.open();

    ASSERT_TRUE(screen.tapDone());

    // Exactly one report, the wheel's starting date, because no initial date was given.
    EXPECT_EQ(screen.reported, (std::vector<std::optional<foundation::Date>>{foundation::Date::now()}));
    EXPECT_FALSE(NuvDatePicker::shared()->isOpen());
    EXPECT_EQ(ui::testing::findByText("Done"), nullptr);
}

struct PickCase {
    const char* name;
    double pickedDay;
    double reportedDay;
};

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, ReportsTheTurnedDateWithinTheBounds) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    const auto start = foundation::Date::now();
    // Bounds of ±10 days around start, with the wheel starting 2 days ahead.
    screen.open(start.addingTimeInterval(-10 * day), start.addingTimeInterval(10 * day),
                start.addingTimeInterval(2 * day));
    const auto wheel = NuvDatePicker::shared()->date_Picker();
    EXPECT_EQ(wheel->date(), start.addingTimeInterval(2 * day));

    ASSERT_TRUE(screen.events.pickDate(wheel, start.addingTimeInterval(GetParam().pickedDay * day)));
    // Turning the wheel alone reports nothing; only Done calls getSelectedDate.
    EXPECT_TRUE(screen.reported.empty());
    ASSERT_TRUE(screen.tapDone());

    EXPECT_EQ(screen.reported, (std::vector<std::optional<foundation::Date>>{
                                   start.addingTimeInterval(GetParam().reportedDay * day)}));
}

// Dates beyond the bounds are clamped by the wheel: +30 reports +10 and −30 reports −10, while +4
// is kept. The name lambda gives each case a readable test name.
INSTANTIATE_TEST_SUITE_P(NuvDatePicker, Pick,
                         ::testing::Values(PickCase{"inside", 4, 4}, PickCase{"afterTheMaximum", 30, 10},
                                           PickCase{"beforeTheMinimum", -30, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NuvDatePicker, ABackdropTapClosesWithoutAResultAndTheNextPresentationStartsAfresh) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    const auto start = foundation::Date::now();
    screen.open(std::nullopt, std::nullopt, start.addingTimeInterval(day));
    ASSERT_TRUE(
        screen.events.pickDate(NuvDatePicker::shared()->date_Picker(), start.addingTimeInterval(5 * day)));

    // A backdrop tap closes without calling getSelectedDate, yet selectedDate still holds the
    // turned date of +5 days.
    ASSERT_TRUE(screen.tapBackdrop());
    EXPECT_FALSE(NuvDatePicker::shared()->isOpen());
    EXPECT_TRUE(screen.reported.empty());
    EXPECT_EQ(NuvDatePicker::shared()->selectedDate(), start.addingTimeInterval(5 * day));

    // Reopening with an initial date of +3 days replaces the kept +5, so Done reports +3.
    screen.open(std::nullopt, std::nullopt, start.addingTimeInterval(3 * day));
    ASSERT_TRUE(screen.tapDone());
    EXPECT_EQ(screen.reported,
              (std::vector<std::optional<foundation::Date>>{start.addingTimeInterval(3 * day)}));
}

TEST(NuvDatePicker, TapsOnTheCardKeepItOpen) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    screen.open();
    const auto picker = NuvDatePicker::shared();

    // Taps on the title and on the spacer's centre, converted to window coordinates, land on the
    // card and must leave it open.
    ASSERT_TRUE(screen.events.tap(ui::testing::findByText("Select Date")));
    const auto spacer = picker->tool_Bar()->viewWithTag(2100);
    const auto spacerCentre = spacer->convert(spacer->bounds().center(), nullptr);
    ASSERT_TRUE(screen.events.tapAt(spacerCentre));

    EXPECT_TRUE(picker->isOpen());
    EXPECT_TRUE(screen.reported.empty());
}

TEST(NuvDatePicker, APresentationWithoutBoundsClearsTheEarlierOnes) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    const auto start = foundation::Date::now();
    // The first presentation sets ±1 day; the second passes none and must clear both, or picking
    // +400 days would be clamped to +1.
    screen.open(start.addingTimeInterval(-day), start.addingTimeInterval(day));
    ASSERT_TRUE(screen.tapDone());

    screen.open();
    const auto wheel = NuvDatePicker::shared()->date_Picker();
    EXPECT_EQ(wheel->minimumDate(), std::nullopt);
    EXPECT_EQ(wheel->maximumDate(), std::nullopt);
    ASSERT_TRUE(screen.events.pickDate(wheel, start.addingTimeInterval(400 * day)));
    ASSERT_TRUE(screen.tapDone());
    EXPECT_EQ(screen.reported.back(), start.addingTimeInterval(400 * day));
}

TEST(NuvDatePicker, RepeatedPresentationsKeepOneSetOfConstraints) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    const auto picker = NuvDatePicker::shared();
    screen.open();
    // Baseline count of constraints on the card after a single presentation.
    const auto constraintsOnce = picker->viewContent()->constraintsAffecting().size();

    // Closed by Done, by the backdrop, and opened again while still open, with other heights.
    ASSERT_TRUE(screen.tapDone());
    screen.open(std::nullopt, std::nullopt, std::nullopt, 200);
    ASSERT_TRUE(screen.tapBackdrop());
    screen.open(std::nullopt, std::nullopt, std::nullopt, 300);
    screen.open(std::nullopt, std::nullopt, std::nullopt, 250);

    // The count matches the single presentation, so each presentation replaces earlier constraints
    // instead of adding to them; the backdrop keeps its four.
    EXPECT_EQ(picker->viewContent()->constraintsAffecting().size(), constraintsOnce);
    EXPECT_EQ(picker->dimmedView()->constraints().size(), 4u);
    // The last height, 250, wins and centres the card at (667 − 250) / 2 = 208.5.
    expectFrame(picker->viewContent()->frame(), {18.75, (667 - 250) / 2.0, 337.5, 250});
    ASSERT_TRUE(screen.tapDone());
    // Closing by Done removes every constraint involving the backdrop.
    EXPECT_TRUE(picker->dimmedView()->constraintsAffecting().empty());
}

TEST(NuvDatePicker, TheCallbackInPlaceWhenDoneIsTappedIsTheOneCalled) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    screen.open();
    std::vector<std::optional<foundation::Date>> replacement;
    // Replaced after presenting; Done calls whichever callback is set when it is tapped, so the
    // fixture's vector stays empty.
    NuvDatePicker::shared()->getSelectedDate = [&](std::optional<foundation::Date> date) {
        replacement.push_back(date);
    };

    ASSERT_TRUE(screen.tapDone());

    EXPECT_TRUE(screen.reported.empty());
    EXPECT_EQ(replacement.size(), 1u);
}

TEST(NuvDatePicker, WithoutAWindowNothingIsShown) {
    // No PickerScreen is built, so there is no key window; the picker is expected to stay closed
    // and call nothing.
    ui::testing::TestEnvironment env;
    bool called = false;
    NuvDatePicker::shared()->getSelectedDate = [&](std::optional<foundation::Date>) { called = true; };

    NuvDatePicker::shared()->nuvAddDatePicker(ui::Color::white(), ui::Color::black(), std::nullopt,
                                              std::nullopt, std::nullopt, std::nullopt);

    EXPECT_FALSE(NuvDatePicker::shared()->isOpen());
    EXPECT_FALSE(called);
}

TEST(NuvDatePicker, OpensOverTheVisibleScreenOfANavigationStackAndOverAModalScreen) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    const auto first = foundation::make<ui::ViewController>();
    const auto second = foundation::make<ui::ViewController>();
    const auto navigation = ui::NavigationController::create(first);
    screen.window->setRootViewController(navigation);
    navigation->pushViewController(second, false);
    // Finishes the push so the second controller's view is on screen before presenting.
    env.runUntilIdle();

    screen.open();
    // The backdrop goes on the top of the navigation stack, and later on the modal presented over
    // it.
    EXPECT_EQ(NuvDatePicker::shared()->dimmedView()->superview(), second->view());
    ASSERT_TRUE(screen.tapDone());

    const auto modal = foundation::make<ui::ViewController>();
    navigation->present(modal, false);
    screen.open();
    EXPECT_EQ(NuvDatePicker::shared()->dimmedView()->superview(), modal->view());
    ASSERT_TRUE(screen.tapDone());
    EXPECT_EQ(screen.reported.size(), 2u);
}

TEST(NuvDatePicker, AClosedPickerThatIsReplacedIsFreed) {
    ui::testing::TestEnvironment env;
    PickerScreen screen(env);
    // The weak_ptr shows whether the picker object is destroyed once shared() stops pointing at
    // it.
    std::weak_ptr<NuvDatePicker> byDone = NuvDatePicker::shared();
    screen.open();
    ASSERT_TRUE(screen.tapDone());

    // shared() is assignable; replacing it must drop the last owner of the old picker, both after
    // a Done close and after a backdrop close.
    NuvDatePicker::shared() = NuvDatePicker::create();
    std::weak_ptr<NuvDatePicker> byBackdrop = NuvDatePicker::shared();
    screen.open();
    ASSERT_TRUE(screen.tapBackdrop());
    NuvDatePicker::shared() = NuvDatePicker::create();

    EXPECT_TRUE(byDone.expired());
    EXPECT_TRUE(byBackdrop.expired());
}

} // namespace
