#pragma once

#include "dispatch/Clock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace dispatch::inline quelvarin_platform {

using Task = std::function<void()>;

/// Identifies a scheduled task so that its owner can cancel it.
using TaskId = std::uint64_t;

/// The main run loop: the main queue, delayed blocks, timers and animation steps, all ordered by
/// deadline on one clock. Everything but `post` runs on the main thread.
class RunLoop {
public:
    /// The process's main loop.
    static RunLoop& main();

    /// Runs `task` on the next turn of the loop, after what is already queued (FIFO).
    TaskId async(Task task);
    /// Runs `task` once `seconds` have passed on the loop's clock.
    TaskId asyncAfter(double seconds, Task task);
    /// Drops a task that has not run yet; unknown or finished ids are ignored.
    void cancel(TaskId id);
    /// The only thread-safe entry: hands work from another thread to the main queue. It runs after
    /// what was queued before it was posted and before what is queued after (by `async` too).
    void post(Task task);

    /// Runs everything due now, including what that work queues for now, until nothing is due.
    void runUntilIdle();
    /// Virtual clock: moves time forward by `seconds`, running what falls due in deadline order.
    /// Real clock: pumps the loop for that long.
    void advance(double seconds);
    /// Pumps the loop until `done()` is true or `wallTimeout` real seconds pass; returns `done()`.
    /// Used while a background thread (HTTP, a platform reply) is about to post its result.
    bool runUntil(const std::function<bool()>& done, double wallTimeout = 10.0);
    /// Runs on the clock until `stop()` (the demo host's main loop).
    void run();
    void stop();

    double now() const { return clock_->now(); }
    Clock& clock() { return *clock_; }
    /// Swaps the clock and drops every pending task (the test environment does this per test).
    void reset(std::shared_ptr<Clock> clock);
    /// Drops every pending task, and what dropping them schedules.
    void discardPending();
    /// Number of tasks waiting (due or not).
    std::size_t pendingCount() const;
    /// Deadline of the earliest pending task, or a negative value when nothing is pending.
    double nextDeadline() const;

private:
    RunLoop();
    ~RunLoop();
    bool runOneDue();
    /// Moves the work other threads posted into the queue, in the order it was posted.
    void drainPosted();
    TaskId schedule(double deadline, Task task);

    struct Key {
        double deadline;
        TaskId sequence;
        bool operator<(const Key& other) const {
            return deadline != other.deadline ? deadline < other.deadline : sequence < other.sequence;
        }
    };

    std::shared_ptr<Clock> clock_;
    std::map<Key, Task> tasks_;
    std::map<TaskId, Key> keys_;
    TaskId nextId_ = 1;
    std::atomic<bool> stopped_ = false;

    mutable std::mutex postedMutex_;
    std::condition_variable wake_;
    std::deque<Task> posted_;
};

/// The main queue (`DispatchQueue.main`).
inline RunLoop& main() {
    return RunLoop::main();
}

} // namespace dispatch::inline quelvarin_platform
