/*
 * Tests the replay window's admit on ids whose leading part is a millisecond time: an id is
 * refused again while its time is in the window, ids older than the span or further ahead than the
 * skew are refused, malformed or overlong text is refused, and a full window forgets its oldest id
 * and then refuses anything at or before it.
 */
#include "cardservice/ReplayWindow.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace cardservice {
namespace {

using namespace std::chrono_literals;

/// The id of a request made at `time` (ms since 1970 as the client writes it).
std::string idAt(ReplayWindow::Clock::time_point time, std::string_view fraction = "0") {
    // E.g. kNow with fraction "375" gives "1728000000000.375": 20000 days of 86,400,000 ms each,
    // then the fraction.
    return std::to_string(
               std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count()) +
           "." + std::string(fraction);
}

// 20000 days past the clock's zero, so every id in these tests carries a 13-digit time.
const ReplayWindow::Clock::time_point kNow = ReplayWindow::Clock::time_point{} + 24h * 20000;

TEST(ReplayWindowTest, RefusesAnIdAgainWhileItsTimeIsInTheWindow) {
    ui::testing::TestEnvironment environment;
    // A 10-minute span, 2 minutes of allowed skew ahead, and room for 3 ids, as the cases below
    // treat them.
    ReplayWindow window(10min, 2min, 3);
    EXPECT_TRUE(window.admit(idAt(kNow), kNow));
    // Five minutes later the first id is still inside the span, so it is a repeat.
    EXPECT_FALSE(window.admit(idAt(kNow), kNow + 5min));
    EXPECT_TRUE(window.admit(idAt(kNow + 5min), kNow + 5min));
    // Once the window moves past its time an id is refused as too old, never taken anew.
    EXPECT_FALSE(window.admit(idAt(kNow), kNow + 11min));
    // Made 6 minutes before, still in the span, and already admitted: refused as a repeat.
    EXPECT_FALSE(window.admit(idAt(kNow + 5min), kNow + 11min));
}

TEST(ReplayWindowTest, RefusesIdsMadeOutsideTheWindow) {
    ui::testing::TestEnvironment environment;
    const struct {
        const char* name;
        std::string id;
        bool admitted;
    } cases[] = {
        {"made now", idAt(kNow), true},
        {"made just inside the span", idAt(kNow - 10min + 1s), true},
        {"made longer ago than the span", idAt(kNow - 10min - 1s), false},
        {"ahead within the skew", idAt(kNow + 2min - 1s), true},
        {"ahead beyond the skew", idAt(kNow + 2min + 1s), false},
        {"the client's form with a fraction", idAt(kNow - 1s, "375"), true},
        {"no time", "request-7", false},
        {"empty", "", false},
        {"a time not in milliseconds", "1.0", false},
        {"a time followed by other text", idAt(kNow) + "junk", false},
        {"a fraction followed by other text", idAt(kNow, "375x"), false},
        {"a time with a blank after it", idAt(kNow) + " ", false},
        {"a time in an exponent form", "1.7e12", false},
        {"as long as the app's may be", idAt(kNow, std::string(18, '0')), true},
        {"longer than any the app sends", idAt(kNow, std::string(19, '0')), false},
        {"eleven thousand characters", idAt(kNow, std::string(11000, '7')), false},
    };
    for (const auto& c : cases) {
        // A fresh window for each case, so no case sees another's id as a repeat.
        ReplayWindow window(10min, 2min, 8);
        EXPECT_EQ(window.admit(c.id, kNow), c.admitted) << c.name;
    }
}

TEST(ReplayWindowTest, IdsOfOneTimeThatDifferInTheirDigitsAreTwoRequests) {
    ui::testing::TestEnvironment environment;
    ReplayWindow window(10min, 2min, 8);
    // Digits past a double's precision: the same time, another text.
    EXPECT_TRUE(window.admit(idAt(kNow, "125"), kNow));
    // Near 1.7e12 a double's step is 2^-12, about 0.000244 ms, so .125 and .1251 parse to one
    // value; admission must tell them apart by more than that number.
    EXPECT_TRUE(window.admit(idAt(kNow, "1251"), kNow));
    EXPECT_FALSE(window.admit(idAt(kNow, "1251"), kNow));
    EXPECT_FALSE(window.admit(idAt(kNow, "125"), kNow));
}

TEST(ReplayWindowTest, HoldsNoMoreThanItsCapacityAndRefusesWhatItForgot) {
    ui::testing::TestEnvironment environment;
    ReplayWindow window(10min, 2min, 3);
    // Ids at 1, 2, 3 and 4 s past kNow, all in the window at kNow + 5s; the fourth exceeds the
    // capacity of 3.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(window.admit(idAt(kNow + i * 1s), kNow + 5s)) << i;
    }
    // The oldest made room for the fourth: it and anything older is refused from then on.
    EXPECT_FALSE(window.admit(idAt(kNow + 1s), kNow + 5s));
    // 500 ms is before the forgotten 1 s id, so it is refused though never seen.
    EXPECT_FALSE(window.admit(idAt(kNow + 500ms), kNow + 5s));
    // The 4 s id is still held: a plain repeat.
    EXPECT_FALSE(window.admit(idAt(kNow + 4s), kNow + 5s));
    // An id newer than the forgotten one is still admitted.
    EXPECT_TRUE(window.admit(idAt(kNow + 5s), kNow + 5s));
}

} // namespace
} // namespace cardservice
