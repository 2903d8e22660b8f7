/*
 * `SlowHeadQuota` counts free slots under a mutex. `HeadTimer` takes a slot once `prompt` has
 * passed and keeps it until `finish`, `restart` or destruction. `waitLimit` turns this state into
 * the deadline for each wait.
 */
#include "cardservice/HeadTimer.h"

namespace cardservice {

bool SlowHeadQuota::take() {
    std::lock_guard lock(mutex_);
    if (free_ == 0) {
        return false;
    }
    --free_;
    return true;
}

void SlowHeadQuota::giveBack() {
    std::lock_guard lock(mutex_);
    ++free_;
}

HeadTimer::HeadTimer(SlowHeadQuota& quota, HeadTimes times)
    : quota_(quota)
    , times_(times)
    , start_(Clock::now()) {}

HeadTimer::~HeadTimer() {
    release();
}

std::optional<HeadTimer::Clock::time_point> HeadTimer::waitLimit() {
    if (finished_) {
        return Clock::time_point::max();
    }
    const auto now = Clock::now();
    // A slot is sought only once per head. With prompt 2s and deadline 10s, a wait at 3s takes a
    // slot and may last until 10s. If no slot is free, the head expires at once.
    if (!expired_ && !slow_ && now >= start_ + times_.prompt) {
        slow_ = quota_.take();
        expired_ = !slow_;
    }
    // Once set, `expired_` stays true until `restart`.
    expired_ = expired_ || now >= start_ + times_.deadline;
    if (expired_) {
        return std::nullopt;
    }
    return start_ + (slow_ ? times_.deadline : times_.prompt);
}

void HeadTimer::finish() {
    finished_ = true;
    release();
}

void HeadTimer::restart() {
    // Gives back any slot held, so the next head starts prompt again.
    release();
    start_ = Clock::now();
    finished_ = false;
    expired_ = false;
}

void HeadTimer::release() {
    if (slow_) {
        quota_.giveBack();
        slow_ = false;
    }
}

} // namespace cardservice
