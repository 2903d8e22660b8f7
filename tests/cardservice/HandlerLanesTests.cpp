// The workers' lanes on their own: the order jobs start in across lanes and within one, and what
// becomes of jobs when the workers are joined.

#include "cardservice/HandlerLanes.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cardservice::testing {
namespace {

/// The jobs that started, by name, and a gate the test opens for jobs that wait at it.
struct Started {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> names;
    bool open = false;

    /// A job that records `name` as it starts, then waits for the gate when `gated`.
    HandlerLanes::Job job(std::string name, bool gated = false) {
        return [this, name = std::move(name), gated] {
            std::unique_lock lock(mutex);
            names.push_back(name);
            changed.notify_all();
            if (gated) {
                changed.wait(lock, [this] { return open; });
            }
        };
    }
    void waitForStarted(std::size_t count) {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return names.size() >= count; }))
            << names.size() << " of " << count << " started";
    }
    void openGate() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// One worker, held by a first job while the others are posted, so that the order they start in is
// exactly the turns': a lane's single job comes after at most one job of each lane with work before
// it, however many those have waiting, and each lane keeps its own order.
TEST(HandlerLanesTest, ALaneWithOneJobTakesItsTurnBetweenTheJobsOfLanesWithMany) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> posted; // lane, job
        std::vector<std::string> started;
    } cases[] = {
        {"a busy lane, then one job",
         {{"a", "a1"}, {"a", "a2"}, {"a", "a3"}, {"a", "a4"}, {"a", "a5"}, {"b", "b1"}},
         {"a1", "b1", "a2", "a3", "a4", "a5"}},
        {"two busy lanes, then one job",
         {{"a", "a1"}, {"a", "a2"}, {"a", "a3"}, {"b", "b1"}, {"b", "b2"}, {"b", "b3"}, {"c", "c1"}},
         {"a1", "b1", "c1", "a2", "b2", "a3", "b3"}},
        {"after each job a lane goes behind the others with work",
         {{"a", "a1"}, {"b", "b1"}, {"a", "a2"}, {"c", "c1"}, {"b", "b2"}, {"b", "b3"}},
         {"a1", "b1", "c1", "a2", "b2", "b3"}},
    };
    for (const auto& c : cases) {
        Started started;
        HandlerLanes lanes(1);
        lanes.post("held", started.job("held", true));
        started.waitForStarted(1);
        for (const auto& [lane, name] : c.posted) {
            lanes.post(lane, started.job(name));
        }
        started.openGate();
        started.waitForStarted(1 + c.posted.size());
        std::vector<std::string> expected{"held"};
        expected.insert(expected.end(), c.started.begin(), c.started.end());
        std::lock_guard lock(started.mutex);
        EXPECT_EQ(started.names, expected) << c.name;
    }
}

// A lane whose last job has started is forgotten: work it gets later waits behind the lanes that
// had work meanwhile, as a new lane's would.
TEST(HandlerLanesTest, ALaneThatRanOutOfWorkComesBackAtTheEndOfTheTurns) {
    Started started;
    HandlerLanes lanes(1);
    lanes.post("held", started.job("held", true));
    started.waitForStarted(1);
    lanes.post("a", [&] {
        started.job("a1")();
        lanes.post("a", started.job("a2")); // posted while "b" still has two waiting
    });
    lanes.post("b", started.job("b1"));
    lanes.post("b", started.job("b2"));
    lanes.post("b", started.job("b3"));
    started.openGate();
    started.waitForStarted(6);
    std::lock_guard lock(started.mutex);
    EXPECT_EQ(started.names, (std::vector<std::string>{"held", "a1", "b1", "a2", "b2", "b3"}));
}

// Each worker takes a job even when one lane holds them all: a holder's requests run side by side
// as they would in any pool.
TEST(HandlerLanesTest, EveryWorkerRunsAJobOfTheSameLaneAtOnce) {
    constexpr std::size_t kWorkers = 4;
    Started started;
    HandlerLanes lanes(kWorkers);
    for (std::size_t i = 0; i < kWorkers; ++i) {
        lanes.post("a", started.job("a" + std::to_string(i), true));
    }
    started.waitForStarted(kWorkers); // each waits at the gate: all started at once
    started.openGate();
}

// Joining lets the job running finish, drops those not started (what they hold goes), and drops
// what is posted afterwards.
TEST(HandlerLanesTest, JoiningFinishesTheRunningJobAndDropsTheWaitingOnesUnrun) {
    Started started;
    auto held = std::make_shared<int>(0);
    HandlerLanes lanes(1);
    bool finished = false;
    lanes.post("a", [&] {
        started.job("running", true)();
        finished = true;
    });
    started.waitForStarted(1);
    lanes.post("a", [&, held] { started.job("waiting")(); });
    lanes.post("b", [&, held] { started.job("other lane")(); });
    std::thread joining([&] { lanes.join(); });
    // The waiting jobs are dropped as the join begins, before the running one finishes.
    for (int i = 0; i < 1000 && held.use_count() > 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(held.use_count(), 1) << "what the dropped jobs held is released";
    started.openGate();
    joining.join();
    EXPECT_TRUE(finished);
    lanes.post("a", [&, held] { started.job("late")(); });
    EXPECT_EQ(held.use_count(), 1);
    std::lock_guard lock(started.mutex);
    EXPECT_EQ(started.names, std::vector<std::string>{"running"});
}

} // namespace
} // namespace cardservice::testing
