#pragma once

#include "dispatch/RequiresCpp20.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace auth::inline quelvarin_platform {

/// The queue on which authentication replies run: never the main queue, so a reply handler that
/// touches UI or product state hops to the main thread itself, with `dispatch::main().post(...)`
/// (the thread-safe entry; in tests the reply runs on the main thread, where `post` works too).
///
/// Normally a worker thread of its own runs the replies in order. In manual mode (the test
/// environment's) they wait until `drain()`, which `TestEnvironment::runUntilIdle()` and
/// `advance()` call before each turn of the main queue.
class ReplyQueue {
public:
    static ReplyQueue& shared();

    ReplyQueue() = default;
    ~ReplyQueue();
    ReplyQueue(const ReplyQueue&) = delete;
    ReplyQueue& operator=(const ReplyQueue&) = delete;

    /// Queues a reply; thread-safe.
    void post(std::function<void()> task);

    void setManual(bool manual);
    bool isManual() const;
    /// Manual mode: runs the queued replies, and those they queue, on the calling thread; how many ran.
    std::size_t drain();
    /// Nothing is waiting to run.
    bool idle() const;

    /// True while the calling thread runs a reply of this queue.
    static bool isCurrent();

private:
    void runWorker();
    static void run(std::function<void()>& task);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::thread worker_;
    bool manual_ = false;
    bool stopping_ = false;
};

} // namespace auth::inline quelvarin_platform
