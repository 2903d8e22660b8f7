/*
 * Runs main-thread work in deadline order. tasks_ is a map ordered by (deadline, id), and keys_
 * maps each id back to its key so cancel can find it. Ids rise by one, so tasks with equal
 * deadlines run in the order they were scheduled. Other threads only append to posted_ under
 * postedMutex_ and notify wake_; scheduling calls and each turn first drain posted_ into tasks_ at
 * the current time. runUntilIdle, advance, runUntil and run all repeat runOneDue and wait on the
 * clock between turns.
 */
#include "dispatch/RunLoop.h"

namespace dispatch::inline quelvarin_platform {

RunLoop& RunLoop::main() {
    // Made before the shared objects' teardown is arranged, so destroyed after it (foundation/Shared.h).
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop()
    : clock_(std::make_shared<RealClock>()) {}

// With a zero delay the deadline is now, and the larger id places the task behind every task
// already queued with a deadline up to now.
TaskId RunLoop::async(Task task) {
    return asyncAfter(0, std::move(task));
}

TaskId RunLoop::asyncAfter(double seconds, Task task) {
    // Work handed over from other threads before this call was handed over first: it takes its
    // place in the queue now, ahead of this task.
    drainPosted();
    // Negative delays are clamped to zero, so a task is never placed before work that is already
    // due.
    return schedule(clock_->now() + (seconds > 0 ? seconds : 0), std::move(task));
}

TaskId RunLoop::schedule(double deadline, Task task) {
    const TaskId id = nextId_++;
    const Key key{deadline, id};
    // Both maps are written together; runOneDue and cancel each remove from both, which keeps them
    // in step.
    tasks_.emplace(key, std::move(task));
    keys_.emplace(id, key);
    return id;
}

void RunLoop::cancel(TaskId id) {
    const auto found = keys_.find(id);
    if (found == keys_.end()) {
        return;
    }
    tasks_.erase(found->second);
    keys_.erase(found);
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(task));
    }
    // A main thread blocked in waitUntil returns early and drains the new task on its next turn.
    wake_.notify_all();
}

void RunLoop::drainPosted() {
    // The swap keeps the locked section short; scheduling happens after the lock is released.
    std::deque<Task> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    // All drained tasks share one deadline, so their rising ids keep them in posting order.
    const double now = clock_->now();
    for (auto& task : posted) {
        schedule(now, std::move(task));
    }
}

bool RunLoop::runOneDue() {
    drainPosted();
    // Only the earliest entry is checked: if it is not due, no later entry in the map can be.
    if (tasks_.empty() || tasks_.begin()->first.deadline > clock_->now()) {
        return false;
    }
    auto node = tasks_.extract(tasks_.begin());
    // The task is removed from both maps before it runs, so cancelling its own id finds nothing,
    // and work it schedules cannot disturb this node.
    keys_.erase(node.key().sequence);
    node.mapped()();
    return true;
}

void RunLoop::runUntilIdle() {
    while (runOneDue()) {}
}

void RunLoop::advance(double seconds) {
    auto* virtualClock = dynamic_cast<VirtualClock*>(clock_.get());
    if (virtualClock == nullptr) {
        const double end = clock_->now() + seconds;
        // With a real clock the loop pumps until the wall time has passed; the extra second on the
        // timeout keeps runUntil from giving up first.
        runUntil([&] { return clock_->now() >= end; }, seconds + 1);
        return;
    }
    const double end = virtualClock->now() + seconds;
    runUntilIdle();
    // For example, at 100 with tasks at 101 and 103, advance(5) sets 101 and runs, sets 103 and
    // runs, then sets 105; each task sees its own deadline as the time.
    while (!tasks_.empty() && tasks_.begin()->first.deadline <= end) {
        // The max keeps time from moving backwards when a deadline already lies in the past.
        virtualClock->set(std::max(virtualClock->now(), tasks_.begin()->first.deadline));
        runUntilIdle();
    }
    virtualClock->set(end);
    runUntilIdle();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double wallTimeout) {
    RealClock wall;
    const double giveUp = wall.now() + wallTimeout;
    runUntilIdle();
    while (!done() && wall.now() < giveUp) {
        {
            std::unique_lock lock(postedMutex_);
            if (posted_.empty()) {
                const double next =
                    tasks_.empty() ? giveUp : std::min(giveUp, tasks_.begin()->first.deadline);
                // A virtual clock only waits briefly for posts, while the real wait is capped at
                // 50 ms so done() is checked often.
                if (clock_->isVirtual()) {
                    clock_->waitUntil(next, wake_, lock);
                } else {
                    wall.waitUntil(std::min(next, wall.now() + 0.05), wake_, lock);
                }
            }
        }
        runUntilIdle();
    }
    return done();
}

void RunLoop::run() {
    stopped_ = false;
    while (!stopped_) {
        runUntilIdle();
        if (stopped_) {
            break;
        }
        std::unique_lock lock(postedMutex_);
        if (posted_.empty()) {
            // With nothing scheduled, the loop still wakes every quarter second to check stopped_.
            const double next = tasks_.empty() ? clock_->now() + 0.25 : tasks_.begin()->first.deadline;
            clock_->waitUntil(next, wake_, lock);
        }
    }
}

void RunLoop::stop() {
    // The notify ends a wait in run, so the loop sees stopped_ without waiting out its deadline.
    stopped_ = true;
    wake_.notify_all();
}

void RunLoop::reset(std::shared_ptr<Clock> clock) {
    clock_ = std::move(clock);
    stopped_ = false;
    discardPending();
}

void RunLoop::discardPending() {
    // Freeing a task's captures may schedule or cancel work here: take everything out first, and
    // again until freeing leaves nothing behind.
    while (pendingCount() > 0) {
        // Taking everything out first matters because the old tasks are destroyed at the end of
        // each pass. Anything their destructors schedule or post lands in the emptied containers
        // and is caught by the next pass.
        auto tasks = std::move(tasks_);
        // A moved-from map is valid but unspecified, so clear makes sure it is empty.
        tasks_.clear();
        keys_.clear();
        std::deque<Task> posted;
        {
            std::lock_guard lock(postedMutex_);
            posted.swap(posted_);
        }
    }
}

RunLoop::~RunLoop() {
    discardPending();
}

std::size_t RunLoop::pendingCount() const {
    // The lock is for posted_, which other threads append to.
    std::lock_guard lock(postedMutex_);
    return tasks_.size() + posted_.size();
}

double RunLoop::nextDeadline() const {
    return tasks_.empty() ? -1 : tasks_.begin()->first.deadline;
}

} // namespace dispatch::inline quelvarin_platform
