/*
 * Checks that NotificationCenter::defaultCenter delivers a posted name to its observers in the
 * order they were added. It also checks that the ObservationToken from addObserver keeps the
 * observer only while the token lives: destroying it, resetting it or outliving the center all end
 * the observation. An observer may reset another observer's token while a post runs.
 */
#include "foundation/NotificationCenter.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Notification;
using foundation::NotificationCenter;
using foundation::ObservationToken;

TEST(NotificationCenter, DeliversByNameInRegistrationOrder) {
    ui::testing::TestEnvironment env;
    auto& center = NotificationCenter::defaultCenter();
    std::vector<std::string> seen;
    const auto first = center.addObserver("UIKeyboardWillShowNotification", [&](const Notification& note) {
        // userInfo carries the posted Json, so height dumps as 216.
        seen.push_back("first " + note.userInfo["height"].dump());
    });
    const auto second = center.addObserver("UIKeyboardWillShowNotification", [&](const Notification& note) {
        seen.push_back("second " + note.name);
    });
    // This observes a different name, so the post below never reaches it.
    const auto other = center.addObserver("UIKeyboardWillHideNotification",
                                          [&](const Notification&) { seen.push_back("hide"); });
    center.post("UIKeyboardWillShowNotification", Json{{"height", 216}});
    EXPECT_EQ(seen, (std::vector<std::string>{"first 216", "second UIKeyboardWillShowNotification"}));
}

TEST(NotificationCenter, TokensRemoveTheirObserver) {
    ui::testing::TestEnvironment env;
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        const auto token = center.addObserver("orientation", [&](const Notification&) { ++calls; });
        center.post("orientation");
    }
    // The token left scope after the first post, so this post is not counted.
    center.post("orientation");
    EXPECT_EQ(calls, 1);

    auto token = center.addObserver("orientation", [&](const Notification&) { ++calls; });
    // Moving the token keeps the observation alive and only reset ends it, so there are two calls
    // in all.
    ObservationToken moved = std::move(token);
    EXPECT_TRUE(moved.active());
    center.post("orientation");
    moved.reset();
    EXPECT_FALSE(moved.active());
    center.post("orientation");
    EXPECT_EQ(calls, 2);
}

TEST(NotificationCenter, ObserversMayRemoveOthersWhileAPostRuns) {
    ui::testing::TestEnvironment env;
    auto& center = NotificationCenter::defaultCenter();
    ObservationToken later;
    int laterCalls = 0;
    const auto first = center.addObserver("n", [&](const Notification&) { later.reset(); });
    later = center.addObserver("n", [&](const Notification&) { ++laterCalls; });
    // The first observer resets later's token before its turn comes, so later is never called.
    center.post("n");
    EXPECT_EQ(laterCalls, 0);
}

TEST(NotificationCenter, ATokenOutlivingTheCenterIsHarmless) {
    ObservationToken token;
    {
        ui::testing::TestEnvironment env;
        token = NotificationCenter::defaultCenter().addObserver("n", [](const Notification&) {});
        EXPECT_TRUE(token.active());
    }
    // With the environment gone, the token reports inactive, and reset is still called on it.
    EXPECT_FALSE(token.active());
    token.reset();
}

} // namespace
