/*
 * Tests DatePicker's clamping of its date to optional minimum and maximum bounds, its starting
 * date from the test clock, and that valueChanged is sent only for a pick by the user. Dates are
 * offsets of whole days from one fixed start, so no test depends on the real time.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/DatePicker.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using foundation::Date;

// A day as a time interval, used to offset dates from start.
constexpr double day = 86400;
const Date start(1'700'000'000);

TEST(DatePicker, TheDateStaysWithinTheBounds) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* name;
        std::optional<Date> minimum;
        std::optional<Date> maximum;
        Date set;
        Date expected;
    };
    // In the crossed case the minimum is start and the maximum a day earlier; a date two days
    // before start comes out as start, the minimum.
    const Case cases[] = {
        {"inside", start, start.addingTimeInterval(10 * day), start.addingTimeInterval(day),
         start.addingTimeInterval(day)},
        {"before the minimum", start, std::nullopt, start.addingTimeInterval(-day), start},
        {"after the maximum", std::nullopt, start, start.addingTimeInterval(day), start},
        {"no bounds", std::nullopt, std::nullopt, Date(0), Date(0)},
        {"crossed bounds: the minimum wins", start, start.addingTimeInterval(-day),
         start.addingTimeInterval(-2 * day), start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picker = ui::make<ui::DatePicker>();
        // Bounds are applied before the date, so setDate is clamped against both.
        picker->setMaximumDate(c.maximum);
        picker->setMinimumDate(c.minimum);
        picker->setDate(c.set);
        EXPECT_EQ(picker->date(), c.expected);
    }
}

TEST(DatePicker, NewBoundsClampTheCurrentDateAndNoBoundClearsOne) {
    ui::testing::TestEnvironment env;
    auto picker = ui::make<ui::DatePicker>();
    picker->setDate(start);
    // A new minimum later than the current date moves the date up to it; clearing the minimum with
    // nullopt lets the earlier date stand again.
    picker->setMinimumDate(start.addingTimeInterval(day));
    EXPECT_EQ(picker->date(), start.addingTimeInterval(day));
    picker->setMinimumDate(std::nullopt);
    picker->setDate(start);
    EXPECT_EQ(picker->date(), start);
}

TEST(DatePicker, StartsAtNowOnTheClock) {
    ui::testing::TestEnvironment env;
    // The environment's clock is advanced, so the new picker's date must follow the test clock
    // rather than a fixed value.
    env.advance(42);
    EXPECT_EQ(ui::make<ui::DatePicker>()->date(), Date::now());
}

TEST(DatePicker, ValueChangedOnlyOnTheUsersPick) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto picker = ui::make<ui::DatePicker>(ui::Rect{0, 100, 320, 216});
    picker->setDatePickerMode(ui::DatePicker::Mode::date);
    picker->setPreferredDatePickerStyle(ui::DatePicker::Style::wheels);
    picker->setMaximumDate(start);
    window->addSubview(picker);
    std::vector<Date> reported;
    picker->addTarget(
        [&](ui::Control& sender) { reported.push_back(static_cast<ui::DatePicker&>(sender).date()); },
        ui::ControlEvents::valueChanged);

    // Changes made from code, to the date or to a bound, send no valueChanged.
    picker->setDate(start.addingTimeInterval(-day));
    picker->setMinimumDate(start.addingTimeInterval(-2 * day));
    EXPECT_TRUE(reported.empty());

    ui::testing::EventGenerator events;
    // The pick five days past the maximum is clamped to start, and the one report carries the
    // clamped date.
    EXPECT_TRUE(events.pickDate(picker, start.addingTimeInterval(5 * day)));
    EXPECT_EQ(reported, std::vector<Date>{start});

    picker->setHidden(true);
    // Picking on a hidden picker is reported as a nonfatal failure mentioning "is hidden" and
    // sends nothing.
    EXPECT_NONFATAL_FAILURE(events.pickDate(picker, start), "is hidden");
    EXPECT_EQ(reported.size(), 1u);
}

TEST(DatePicker, KeepsTheLookProperties) {
    ui::testing::TestEnvironment env;
    auto picker = ui::make<ui::DatePicker>();
    picker->setTextColor(ui::Color::red());
    picker->setHighlightsToday(false);
    picker->setLocale(foundation::Locale("en_GB"));
    EXPECT_EQ(picker->textColor(), ui::Color::red());
    EXPECT_FALSE(picker->highlightsToday());
    EXPECT_EQ(picker->locale()->identifier(), "en_GB");
    // Without a preferred style the picker uses wheels, with an intrinsic size of 320×216.
    EXPECT_EQ(picker->datePickerStyle(), ui::DatePicker::Style::wheels);
    EXPECT_EQ(picker->intrinsicContentSize(), (ui::Size{320, 216}));
}

} // namespace
