#include "cardservice/ReplayWindow.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace cardservice {
namespace {

using namespace std::chrono_literals;

TEST(ReplayWindowTest, RefusesAnIdAgainUntilItLeavesTheWindow) {
    ui::testing::TestEnvironment environment;
    ReplayWindow window(10min, 3);
    const auto start = ReplayWindow::Clock::time_point{} + 1h;
    EXPECT_TRUE(window.admit("1.0", start));
    EXPECT_FALSE(window.admit("1.0", start + 5min));
    EXPECT_TRUE(window.admit("2.0", start + 5min));
    // Once older than the span an id is forgotten; the younger one is still held.
    EXPECT_TRUE(window.admit("1.0", start + 11min));
    EXPECT_FALSE(window.admit("2.0", start + 11min));
}

TEST(ReplayWindowTest, HoldsNoMoreThanItsCapacity) {
    ui::testing::TestEnvironment environment;
    ReplayWindow window(10min, 3);
    const auto now = ReplayWindow::Clock::time_point{} + 1h;
    for (const char* id : {"1.0", "2.0", "3.0", "4.0"}) {
        EXPECT_TRUE(window.admit(id, now)) << id;
    }
    // The oldest made room for the fourth; the three newest are still replays.
    EXPECT_TRUE(window.admit("1.0", now));
    EXPECT_FALSE(window.admit("4.0", now));
}

} // namespace
} // namespace cardservice
