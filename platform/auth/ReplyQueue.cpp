/*
 * Runs posted reply tasks in order, either on one lazily started worker thread or, in manual mode,
 * on whichever thread calls `drain`. All queue state sits under `mutex_`. `wake_` wakes the worker
 * whenever a task, the mode or shutdown changes.
 */
#include "auth/ReplyQueue.h"

#include "foundation/Shared.h"

namespace auth::inline quelvarin_platform {

namespace {
// Per thread, so `isCurrent` tells only whether this thread is inside `run`.
thread_local bool runningReply = false;
} // namespace

ReplyQueue& ReplyQueue::shared() {
    return foundation::sharedInstance<ReplyQueue>();
}

ReplyQueue::~ReplyQueue() {
    {
        std::lock_guard lock(mutex_);
        // Shutdown wins over queued tasks: the worker returns without running what is left.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void ReplyQueue::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // The worker starts on the first post outside manual mode and lives until destruction.
        if (!manual_ && !worker_.joinable()) {
            worker_ = std::thread([this] { runWorker(); });
        }
    }
    wake_.notify_all();
}

void ReplyQueue::setManual(bool manual) {
    {
        std::lock_guard lock(mutex_);
        manual_ = manual;
        // Leaving manual mode with tasks waiting and no worker starts one. An existing worker is
        // woken by the notify below.
        if (!manual_ && !tasks_.empty() && !worker_.joinable()) {
            worker_ = std::thread([this] { runWorker(); });
        }
    }
    wake_.notify_all();
}

bool ReplyQueue::isManual() const {
    std::lock_guard lock(mutex_);
    return manual_;
}

std::size_t ReplyQueue::drain() {
    std::size_t count = 0;
    std::unique_lock lock(mutex_);
    while (manual_ && !tasks_.empty()) {
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        // Unlocked while the task runs so that it can post. Tasks it posts join this same drain,
        // and the drain stops if manual mode is switched off.
        lock.unlock();
        run(task);
        ++count;
        lock.lock();
    }
    return count;
}

bool ReplyQueue::idle() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

bool ReplyQueue::isCurrent() {
    return runningReply;
}

void ReplyQueue::runWorker() {
    std::unique_lock lock(mutex_);
    while (true) {
        // In manual mode the worker sleeps even with tasks queued, leaving them to `drain`.
        wake_.wait(lock, [this] { return stopping_ || (!manual_ && !tasks_.empty()); });
        if (stopping_) {
            return;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        run(task);
        lock.lock();
    }
}

void ReplyQueue::run(std::function<void()>& task) {
    // Restores the outer value, so a nested run leaves the flag set.
    const bool outer = runningReply;
    runningReply = true;
    task();
    runningReply = outer;
}

} // namespace auth::inline quelvarin_platform
