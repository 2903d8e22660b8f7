/*
 * Drives the main dispatch queue through the test environment's fake clock: runUntilIdle runs work
 * that is ready, advance moves time forward and fires timers as they fall due, and runUntil spins
 * until a condition holds. The tests pin down the order of immediate and delayed work,
 * cancellation, rescheduling from inside a task, posting from other threads, and that
 * discardPending also drops work scheduled by the destructors of the tasks it drops.
 */
#include "dispatch/RunLoop.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

TEST(RunLoop, RunsAsyncWorkInOrderAndDelayedWorkByDeadline) {
    ui::testing::TestEnvironment env;
    std::string order;
    dispatch::main().asyncAfter(2, [&] { order += "c"; });
    dispatch::main().asyncAfter(1, [&] { order += "b"; });
    dispatch::main().async([&] {
        order += "a";
        dispatch::main().async([&] { order += "a2"; });
    });
    // runUntilIdle also runs the task queued from inside the first one, but neither timer fires
    // because no time has passed, hence "aa2" alone.
    env.runUntilIdle();
    EXPECT_EQ(order, "aa2");
    env.advance(1.5);
    EXPECT_EQ(order, "aa2b");
    // Reaching the deadline of 2 exactly fires "c", so a task whose deadline equals the clock
    // counts as due.
    env.advance(0.5);
    EXPECT_EQ(order, "aa2bc");
}

TEST(RunLoop, CancelledTaskNeverRuns) {
    ui::testing::TestEnvironment env;
    bool ran = false;
    const auto id = dispatch::main().asyncAfter(1, [&] { ran = true; });
    dispatch::main().cancel(id);
    env.advance(5);
    EXPECT_FALSE(ran);
}

TEST(RunLoop, WorkScheduledWhileAdvancingRunsAtItsOwnDeadline) {
    ui::testing::TestEnvironment env;
    std::vector<double> times;
    const double start = dispatch::main().now();
    std::function<void()> tick = [&] {
        times.push_back(dispatch::main().now() - start);
        if (times.size() < 3) {
            dispatch::main().asyncAfter(1, tick);
        }
    };
    // Each tick re-arms itself one second after its own run, so a single advance(10) records runs
    // at 1, 2 and 3 seconds, and after the third it stops rescheduling.
    dispatch::main().asyncAfter(1, tick);
    env.advance(10);
    EXPECT_EQ(times, (std::vector<double>{1, 2, 3}));
}

TEST(RunLoop, PostFromAnotherThreadReachesTheMainQueue) {
    ui::testing::TestEnvironment env;
    bool delivered = false;
    std::thread worker([] { dispatch::main().post([] {}); });
    worker.join();
    std::thread second([&] { dispatch::main().post([&] { delivered = true; }); });
    EXPECT_TRUE(env.runUntil([&] { return delivered; }));
    second.join();
}

// A task posted from another thread before the main thread queues its own runs first, though the
// loop has not turned in between.
TEST(RunLoop, WorkRunsInTheOrderItWasHandedOverFromAnyThread) {
    ui::testing::TestEnvironment env;
    std::string order;
    dispatch::main().async([&] { order += "a"; });
    std::thread worker([&] { dispatch::main().post([&] { order += "b"; }); });
    worker.join();
    dispatch::main().async([&] { order += "c"; });
    // A zero delay still queues behind the async work already handed over, so "d" runs last.
    dispatch::main().asyncAfter(0, [&] { order += "d"; });
    env.runUntilIdle();
    EXPECT_EQ(order, "abcd");
}

} // namespace

// Work dropped at reset (each test, and at exit) may schedule and cancel work as its captures are
// freed, as a view freed with a task cancels its animations: that work is dropped too.
TEST(RunLoop, DroppingWorkDropsWhatFreeingItSchedules) {
    ui::testing::TestEnvironment env;
    struct SchedulesWhenFreed {
        explicit SchedulesWhenFreed(int* counter)
            : runs(counter) {}
        int* runs;
        ~SchedulesWhenFreed() {
            const auto id = dispatch::main().async([runs = runs] { ++*runs; });
            dispatch::main().cancel(id + 1000);
            dispatch::main().asyncAfter(5, [runs = runs] { ++*runs; });
        }
    };
    int runs = 0;
    for (int task = 0; task < 20; ++task) {
        // Each closure holds the only shared_ptr, so discardPending destroys the object and its
        // destructor schedules fresh work, both immediate and five seconds out, and cancels an id
        // offset by 1000; the asserts show none of that work survives.
        dispatch::main().asyncAfter(task, [held = std::make_shared<SchedulesWhenFreed>(&runs)] {});
    }
    dispatch::main().post([held = std::make_shared<SchedulesWhenFreed>(&runs)] {});
    dispatch::main().discardPending();
    EXPECT_EQ(dispatch::main().pendingCount(), 0u);
    env.advance(30);
    EXPECT_EQ(runs, 0);
}
