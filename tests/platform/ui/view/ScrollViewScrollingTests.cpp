/*
 * Drives a ScrollView through synthetic drags and flicks. It checks the glide, the bounce or stop
 * at each edge, the rubber-band pull past the top, how a touch or a set offset halts motion,
 * scrollRectToVisible against a bottom inset, and that a view dropped mid-glide is freed.
 * ScrollFixture owns the test clock, window, scroll view, recording delegate and event generator.
 * Tests act through the events, then step the clock frame by frame with glide() or env.advance()
 * and read contentOffset and the delegate log.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/view/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// Hears what a scroll view tells, in order.
struct Listener : ui::ScrollViewDelegate {
    // Callbacks in arrival order; tests compare the whole vector, so an extra or missing callback
    // fails them.
    std::vector<std::string> log;
    void scrollViewWillBeginDragging(ui::ScrollView&) override { log.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) override {
        log.push_back(willDecelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { log.push_back("didEndDecelerating"); }
};

/// A 300 × 400 scroll view over 3000 points of content, in a window.
struct ScrollFixture {
    // Declared first because members are built in declaration order and window is made from env;
    // it is also destroyed after all the others.
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    // Content 3000 tall in a 400-tall viewport gives a maximum offset of 3000 - 400 = 2600 when
    // there are no insets.
    std::shared_ptr<ui::ScrollView> scroll = ui::make<ui::ScrollView>(ui::Rect{0, 100, 300, 400});
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    ui::testing::EventGenerator events;

    ScrollFixture() {
        scroll->setContentSize({300, 3000});
        scroll->setDelegate(listener);
        window->addSubview(scroll);
        env.layout();
    }
    double maximum() const { return scroll->maximumContentOffset().y; }
    /// The vertical offset at each frame until the content rests (at most `seconds`).
    std::vector<double> glide(double seconds = 5) {
        std::vector<double> offsets;
        // Stops as soon as deceleration ends, so the vector is empty if nothing was gliding; at 60
        // frames a second the 5-second cap allows about 300 samples.
        for (double t = 0; t < seconds && scroll->isDecelerating(); t += 1.0 / 60) {
            env.advance(1.0 / 60);
            offsets.push_back(scroll->contentOffset().y);
        }
        return offsets;
    }
};

TEST(ScrollViewScrolling, AFlickGlidesWithThePlatformsFrictionAndComesToRest) {
    ScrollFixture f;
    f.scroll->setContentOffset({0, 500});
    ASSERT_TRUE(f.events.flick(f.scroll, {0, -2000}));
    const double released = f.scroll->contentOffset().y;
    // The flick drags the content by flickDistance before letting go, so the glide is measured
    // from this point, not from 500.
    EXPECT_DOUBLE_EQ(released, 500 + ui::testing::EventGenerator::flickDistance);
    EXPECT_TRUE(f.scroll->isDecelerating());

    const auto offsets = f.glide();
    ASSERT_FALSE(offsets.empty());
    EXPECT_FALSE(f.scroll->isDecelerating());
    // Each frame moves on, by less than the one before (friction, no bounce inside the content).
    double previousStep = 2000.0 / 60 + 1;
    double previous = released;
    for (double offset : offsets) {
        const double step = offset - previous;
        EXPECT_GE(step, 0);
        // The 1e-9 slack lets two equal steps pass despite rounding.
        EXPECT_LE(step, previousStep + 1e-9);
        previousStep = step;
        previous = offset;
    }
    // Speed v decays as 0.998 per millisecond: the glide covers v / (1000 ln(1 / 0.998)), less the
    // last bit below the resting speed.
    const double distance = 2000 / (1000 * std::log(1 / 0.998));
    EXPECT_NEAR(f.scroll->contentOffset().y - released, distance, 10);
    EXPECT_EQ(f.listener->log, (std::vector<std::string>{"willBeginDragging", "didEndDragging(decelerate)",
                                                         "didEndDecelerating"}));
}

TEST(ScrollViewScrolling, AtTheEdgesTheContentBouncesBackOrStops) {
    struct Case {
        const char* name;
        double start;
        double velocity; // finger's, points per second
        bool bounces;
        double rest;
    };
    const Case cases[] = {
        {"flung past the end, bounces back", 2400, -3000, true, 2600},
        {"flung past the start, bounces back", 300, 3000, true, 0},
        {"flung past the end without bounce, stops there", 2400, -3000, false, 2600},
        {"a slow flick stays inside", 1000, -100, true, 1000 + 30 + 100 / (1000 * std::log(1 / 0.998))},
    };
    // Each case gets a fresh fixture, so the bounce setting and offsets of one case do not carry
    // into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollFixture f;
        f.scroll->setBounces(c.bounces);
        f.scroll->setContentOffset({0, c.start});
        ASSERT_TRUE(f.events.flick(f.scroll, {0, c.velocity}));
        const auto offsets = f.glide();
        EXPECT_FALSE(f.scroll->isDecelerating());
        // A rest at an edge (0, or the 2600 maximum) must be exact; a rest inside the content may
        // differ by up to 12 points.
        EXPECT_NEAR(f.scroll->contentOffset().y, c.rest, c.rest == 0 || c.rest == f.maximum() ? 0 : 12);
        double farthest = 0;
        for (double offset : offsets) {
            // Overshoot past either edge is offset - 2600 past the end or -offset past the start;
            // starting at 0, it stays 0 when no frame leaves the content.
            farthest = std::max({farthest, offset - f.maximum(), -offset});
        }
        // The slow flick at 100 points a second glides only about 100 / 2.002 ≈ 50 points and
        // never reaches an edge, so it falls to the else branch.
        if (c.bounces && std::abs(c.velocity) > 1000) {
            // It went past the edge (by less than the viewport) before springing back.
            EXPECT_GT(farthest, 5);
            EXPECT_LT(farthest, f.scroll->bounds().height());
        } else {
            EXPECT_LE(farthest, 0);
        }
        // Fewer than 300 frames means deceleration ended on its own before glide()'s 5-second cap.
        EXPECT_LT(offsets.size(), 5u * 60) << "comes to rest";
    }
}

TEST(ScrollViewScrolling, APullPastTheTopStretchesAndSpringsBack) {
    ScrollFixture f;
    // With a 20-point top inset the resting top offset is -20, so the pull is measured from there.
    f.scroll->setContentInset({20, 0, 0, 0});
    f.scroll->setContentOffset({0, -20});
    ASSERT_TRUE(f.events.drag(f.scroll, {0, 200}));
    const double pulled = -20 - f.scroll->contentOffset().y;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200) << "follows the finger less and less";
    EXPECT_TRUE(f.scroll->isDecelerating());
    // After 0.2 seconds the spring has moved part of the way back: less stretch than at release,
    // but still some.
    f.env.advance(0.2);
    const double halfway = -20 - f.scroll->contentOffset().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, pulled);
    // One more second settles it exactly at -20, with didEndDecelerating as the last callback.
    f.env.advance(1);
    EXPECT_EQ(f.scroll->contentOffset(), (ui::Point{0, -20}));
    EXPECT_FALSE(f.scroll->isDecelerating());
    EXPECT_EQ(f.listener->log.back(), "didEndDecelerating");
}

TEST(ScrollViewScrolling, ADragFollowsTheFingerAndStopsAGlide) {
    ScrollFixture f;
    // Content moves opposite the finger: a finger moving up 250 points raises the offset from 0 to
    // 250.
    ASSERT_TRUE(f.events.drag(f.scroll, {0, -250}));
    EXPECT_EQ(f.scroll->contentOffset(), (ui::Point{0, 250}));
    EXPECT_FALSE(f.scroll->isDecelerating()) << "let go without speed";
    EXPECT_EQ(f.listener->log, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));

    ASSERT_TRUE(f.events.flick(f.scroll, {0, -2500}));
    f.env.advance(0.1);
    const double gliding = f.scroll->contentOffset().y;
    ASSERT_TRUE(f.scroll->isDecelerating());
    // A finger on the gliding content holds it.
    ASSERT_TRUE(f.events.drag(f.scroll, {0, 0}));
    EXPECT_FALSE(f.scroll->isDecelerating());
    f.env.advance(1);
    EXPECT_EQ(f.scroll->contentOffset().y, gliding);
    // A programmatic offset stops a glide too.
    ASSERT_TRUE(f.events.flick(f.scroll, {0, -2500}));
    f.scroll->setContentOffset({0, 100});
    f.env.advance(1);
    EXPECT_EQ(f.scroll->contentOffset().y, 100);
}

TEST(ScrollViewScrolling, ScrollRectToVisibleKeepsTheRectInsideTheInsets) {
    ScrollFixture f;
    // A 150-point bottom inset leaves 400 - 150 = 250 points of clear viewport below each offset:
    // case one needs 640 - 250 = 390, case three 270 - 250 = 20, and the inset raises the maximum
    // to 3000 + 150 - 400 = 2750.
    f.scroll->setContentInset({0, 0, 150, 0});
    struct Case {
        ui::Rect rect;
        double start;
        double expected;
    };
    const Case cases[] = {
        {{0, 600, 300, 40}, 0, 640 - 400 + 150},  // below: its bottom meets the inset
        {{0, 100, 300, 40}, 0, 0},                // already clear of the inset
        {{0, 230, 300, 40}, 0, 270 - 400 + 150},  // behind the inset
        {{0, 50, 300, 40}, 500, 50},              // above: its top at the top
        {{0, 2990, 300, 40}, 0, 3000 + 150 - 400} // clamped to the content and inset
    };
    // All cases share one fixture, so each sets its start offset first to keep the previous case's
    // result from leaking in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.minY());
        f.scroll->setContentOffset({0, c.start});
        f.scroll->scrollRectToVisible(c.rect, false);
        EXPECT_EQ(f.scroll->contentOffset().y, c.expected);
    }
}

TEST(ScrollViewScrolling, AScrollViewGoneWhileGlidingLeavesNothingBehind) {
    ScrollFixture f;
    ASSERT_TRUE(f.events.flick(f.scroll, {0, -2500}));
    // Taken before the reset, so the test can tell whether anything else still owns the view while
    // it glides.
    std::weak_ptr<ui::ScrollView> weak = f.scroll;
    f.scroll->removeFromSuperview();
    f.scroll.reset();
    EXPECT_TRUE(weak.expired());
    // Runs the clock after the view is freed, so pending frame updates meet no view; the test
    // passes if advancing completes.
    f.env.advance(2);
}

} // namespace
