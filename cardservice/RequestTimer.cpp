/*
 * Times one request against a prompt limit and then, for a slow request, against a deadline earned
 * by delivered bytes. Passing the prompt limit takes one slot from a shared SlowRequestQuota; when
 * no slot is free, the request expires at once. release hands the slot back on finish, restart or
 * destruction, so each slot taken is returned once.
 */
#include "cardservice/RequestTimer.h"

namespace cardservice {

bool SlowRequestQuota::take() {
    std::lock_guard lock(mutex_);
    if (free_ == 0) {
        return false;
    }
    --free_;
    return true;
}

void SlowRequestQuota::giveBack() {
    std::lock_guard lock(mutex_);
    ++free_;
}

RequestTimer::RequestTimer(SlowRequestQuota& quota, RequestTimes times, Clock::time_point start)
    : quota_(quota)
    , times_(times)
    , start_(start) {}

RequestTimer::~RequestTimer() {
    release();
}

std::optional<RequestTimer::Clock::time_point> RequestTimer::waitLimit() {
    if (finished_) {
        // A finished request has no limit; max() tells the waiter to wait without a deadline.
        return Clock::time_point::max();
    }
    const auto now = Clock::now();
    // The quota is asked at most once per request, the first time the prompt limit has passed; a
    // refusal marks it expired for good.
    if (!expired_ && !slow_ && now >= start_ + times_.prompt) {
        slow_ = quota_.take();
        expired_ = !slow_;
    }
    expired_ = expired_ || now >= deadline();
    if (expired_) {
        return std::nullopt;
    }
    return slow_ ? deadline() : start_ + times_.prompt;
}

RequestTimer::Clock::time_point RequestTimer::deadline() const {
    // The deadline is start + floor + delivered / bytesPerSecond. For example, floor 10 s and
    // 1,000,000 bytes at 100,000 B/s give start + 20 s.
    const auto earned = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
        static_cast<double>(delivered_) / static_cast<double>(times_.bytesPerSecond)));
    return start_ + times_.floor + earned;
}

void RequestTimer::finish() {
    finished_ = true;
    release();
}

void RequestTimer::restart() {
    // Returns any slot held before the fresh start, so the next request must earn a slot of its
    // own past its prompt limit.
    release();
    start_ = Clock::now();
    delivered_ = 0;
    finished_ = false;
    expired_ = false;
}

void RequestTimer::release() {
    if (slow_) {
        quota_.giveBack();
        slow_ = false;
    }
}

} // namespace cardservice
