#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>

namespace cardservice {

/// The share of the workers that connections slow to deliver their request (head or body) may
/// hold, so that the rest stays free for prompt ones. Thread-safe.
class SlowRequestQuota {
public:
    explicit SlowRequestQuota(std::size_t slots)
        : free_(slots) {}

    /// Takes a slot; false when every one is held.
    bool take();
    void giveBack();

private:
    std::mutex mutex_;
    std::size_t free_;
};

/// How long a request (its head and its body) may take.
struct RequestTimes {
    /// A request (and a TLS handshake) taking longer is slow: it needs a slot of the quota to go on.
    std::chrono::milliseconds prompt;
    /// The most any request may take, however small, from the first wait for it (for a
    /// connection's first request, from its accepting: the TLS handshake included).
    std::chrono::milliseconds floor;
    /// Each byte delivered adds the time it takes at this rate to the request's deadline.
    std::size_t bytesPerSecond;
};

/// The time one connection has for its next request: `prompt` on its own, then, holding a slot
/// of the quota, up to a deadline that grows with what the request delivers. Not thread-safe: one
/// connection's worker uses it.
class RequestTimer {
public:
    using Clock = std::chrono::steady_clock;

    /// The first request's time runs from `start` (the connection's accepting).
    RequestTimer(SlowRequestQuota& quota, RequestTimes times, Clock::time_point start);
    ~RequestTimer();
    RequestTimer(const RequestTimer&) = delete;
    RequestTimer& operator=(const RequestTimer&) = delete;

    /// The time by which the next wait must end; nothing once the request's time is up, or once
    /// it is slow and no slot is free. No limit after `finish`.
    std::optional<Clock::time_point> waitLimit();
    /// Whether the request ran out of time (rather than its connection failing).
    bool expired() const { return expired_; }
    /// `bytes` more of the request arrived.
    void delivered(std::size_t bytes) { delivered_ += bytes; }
    /// The request arrived whole: no limit until `restart`, the slot given back.
    void finish();
    /// Starts the time of the next request on the connection.
    void restart();

private:
    void release();
    Clock::time_point deadline() const;

    SlowRequestQuota& quota_;
    RequestTimes times_;
    Clock::time_point start_;
    std::size_t delivered_ = 0;
    bool slow_ = false;
    bool finished_ = false;
    bool expired_ = false;
};

} // namespace cardservice
