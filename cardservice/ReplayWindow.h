#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace cardservice {

/// The "requestId"s one session received lately. An id carries the time its request was made
/// ("<ms since 1970>.<fraction>"): a request made longer than `span` ago, or further ahead than
/// `skew`, is outside the window; inside it, an id already received is a replay. Memory stays
/// bounded whatever a client sends: past `capacity`, the oldest id is forgotten and every id as
/// old or older is refused from then on.
class ReplayWindow {
public:
    using Clock = std::chrono::system_clock;

    ReplayWindow(Clock::duration span, Clock::duration skew, std::size_t capacity);

    /// True, remembering the id, when its time lies within the window around `now` and it was not
    /// received before; false otherwise (also for an id that carries no time).
    bool admit(std::string_view requestId, Clock::time_point now);

    /// The time an id was made, in ms since 1970; nothing unless the whole id is that number.
    static std::optional<double> timeOf(std::string_view requestId);

private:
    Clock::duration span_;
    Clock::duration skew_;
    std::size_t capacity_;
    /// By the time the id carries, oldest first.
    std::set<std::pair<double, std::string>> held_;
    /// Ids made at or before this time are refused: a younger one was forgotten for room.
    double floor_ = 0;
};

} // namespace cardservice
