#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>
#include <utility>

namespace cardservice {

/// The "requestId"s one session received lately: a request whose id is still in the window is a
/// replay. Ids leave the window after `span`, or the oldest first once `capacity` are held, so
/// that its memory stays bounded whatever a client sends.
class ReplayWindow {
public:
    using Clock = std::chrono::steady_clock;

    ReplayWindow(Clock::duration span, std::size_t capacity);

    /// True, remembering the id, the first time it arrives within the window; false for a replay.
    bool admit(const std::string& requestId, Clock::time_point now);

private:
    Clock::duration span_;
    std::size_t capacity_;
    std::deque<std::pair<Clock::time_point, std::string>> arrivals_; // oldest first
    std::unordered_set<std::string> held_;
};

} // namespace cardservice
