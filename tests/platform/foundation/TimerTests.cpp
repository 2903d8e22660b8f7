/*
 * Checks Timer::scheduledTimer against the test environment's virtual clock, where env.advance
 * runs every tick that falls due. A repeating timer ticks once per interval and stays valid, while
 * a one-shot timer fires once and ends. invalidate stops a timer, whether called from outside or
 * from its own block. The last two tests check that freeing a timer, through its owner or from
 * inside its block, leaves nothing queued on the main queue.
 */
#include "foundation/Timer.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using foundation::Timer;

TEST(Timer, RepeatingTimerTicksOnTheVirtualClock) {
    ui::testing::TestEnvironment env;
    const double start = dispatch::main().now();
    std::vector<double> ticks;
    const auto timer =
        Timer::scheduledTimer(1.0, true, [&](Timer&) { ticks.push_back(dispatch::main().now() - start); });
    env.advance(0.5);
    EXPECT_TRUE(ticks.empty());
    // By 3.5 s, the ticks at 1, 2 and 3 s have run; the next one is due at 4 s.
    env.advance(3.0);
    EXPECT_EQ(ticks, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(timer->isValid());
}

TEST(Timer, OneShotTimerFiresOnceAndEnds) {
    ui::testing::TestEnvironment env;
    int fired = 0;
    const auto timer = Timer::scheduledTimer(2.0, false, [&](Timer&) { ++fired; });
    env.advance(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(Timer, InvalidationStopsIt) {
    ui::testing::TestEnvironment env;
    int fired = 0;
    // A countdown that stops itself on its third tick, as a resend countdown does.
    const auto countdown = Timer::scheduledTimer(1.0, true, [&](Timer& timer) {
        if (++fired == 3) {
            timer.invalidate();
        }
    });
    env.advance(10);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(countdown->isValid());

    int other = 0;
    const auto stopped = Timer::scheduledTimer(1.0, true, [&](Timer&) { ++other; });
    env.advance(1);
    stopped->invalidate();
    env.advance(5);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(dispatch::main().pendingCount(), 0u);
}

TEST(Timer, DyingWithItsOwnerCancelsIt) {
    ui::testing::TestEnvironment env;
    struct Owner {
        std::shared_ptr<Timer> timer;
        int ticks = 0;
    };
    auto owner = std::make_unique<Owner>();
    // The block keeps only a raw pointer to its owner, so the timer has to end when the owner's
    // shared_ptr to it goes.
    owner->timer = Timer::scheduledTimer(1.0, true, [raw = owner.get()](Timer&) { ++raw->ticks; });
    env.advance(2);
    EXPECT_EQ(owner->ticks, 2);
    owner.reset(); // a dangling tick would touch freed memory
    EXPECT_EQ(dispatch::main().pendingCount(), 0u);
    env.advance(5);
}

TEST(Timer, ABlockMayDropItsOwnTimer) {
    ui::testing::TestEnvironment env;
    std::shared_ptr<Timer> held;
    int fired = 0;
    held = Timer::scheduledTimer(1.0, true, [&](Timer&) {
        ++fired;
        // The block frees its own timer while it is running. The block still returns, and the
        // timer never fires again.
        held.reset();
    });
    env.advance(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(dispatch::main().pendingCount(), 0u);
}

} // namespace
