#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>

namespace cardservice {

/// The share of the workers that connections slow to deliver their request head may hold, so
/// that the rest stays free for prompt ones. Thread-safe.
class SlowHeadQuota {
public:
    explicit SlowHeadQuota(std::size_t slots)
        : free_(slots) {}

    /// Takes a slot; false when every one is held.
    bool take();
    void giveBack();

private:
    std::mutex mutex_;
    std::size_t free_;
};

/// How long a request head may take.
struct HeadTimes {
    /// A head (and a TLS handshake) taking longer is slow: it needs a slot of the quota to go on.
    std::chrono::milliseconds prompt;
    /// The most a head may take in all, from the first wait for it (for a connection's first
    /// request, from its accepting: the TLS handshake included).
    std::chrono::milliseconds deadline;
};

/// The time one connection has for its next request head: `prompt` on its own, then, holding a
/// slot of the quota, up to `deadline` in all. Not thread-safe: one connection's worker uses it.
class HeadTimer {
public:
    using Clock = std::chrono::steady_clock;

    HeadTimer(SlowHeadQuota& quota, HeadTimes times);
    ~HeadTimer();
    HeadTimer(const HeadTimer&) = delete;
    HeadTimer& operator=(const HeadTimer&) = delete;

    /// The time by which the next wait must end; nothing once the head's time is up, or once it
    /// is slow and no slot is free. No limit after `finish`.
    std::optional<Clock::time_point> waitLimit();
    /// Whether the head ran out of time (rather than its connection failing).
    bool expired() const { return expired_; }
    /// The head arrived: no limit until `restart`, the slot given back.
    void finish();
    /// Starts the time of the next head on the connection.
    void restart();

private:
    void release();

    SlowHeadQuota& quota_;
    HeadTimes times_;
    Clock::time_point start_;
    bool slow_ = false;
    bool finished_ = false;
    bool expired_ = false;
};

} // namespace cardservice
