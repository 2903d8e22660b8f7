#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace cardservice {

/// The "requestId"s one session received lately. An id carries the time its request was made
/// ("<ms since 1970>.<fraction>"): a request made longer than `span` ago, or further ahead than
/// `skew`, is outside the window; inside it, an id already received is a replay. Memory stays
/// bounded whatever a client sends: an id longer than `kLongestId` is refused, each id held costs
/// 16 bytes (its time and a hash of its text), and past `capacity` the oldest id is forgotten and
/// every id as old or older is refused from then on.
class ReplayWindow {
public:
    using Clock = std::chrono::system_clock;

    /// The app writes a double's shortest fixed form, some 18 characters for centuries to come.
    static constexpr std::size_t kLongestId = 32;
    /// What one window holds at most, `capacity` ids in all.
    static constexpr std::size_t bytesHeldFor(std::size_t capacity) { return capacity * sizeof(Entry); }

    ReplayWindow(Clock::duration span, Clock::duration skew, std::size_t capacity);

    /// True, remembering the id, when its time lies within the window around `now` and it was not
    /// received before; false otherwise (also for an id that carries no time, or a longer one).
    bool admit(std::string_view requestId, Clock::time_point now);

    /// The time an id was made, in ms since 1970; nothing unless the whole id is that number.
    static std::optional<double> timeOf(std::string_view requestId);

private:
    /// The time an id carries and a hash of its text: two ids of one time that differ in their
    /// digits are two requests. Ids whose hashes meet are refused as a replay, never admitted twice.
    using Entry = std::pair<double, std::size_t>;

    Clock::duration span_;
    Clock::duration skew_;
    std::size_t capacity_;
    /// Sorted, oldest first; the app's ids arrive in order and are appended.
    std::vector<Entry> held_;
    /// Ids made at or before this time are refused: a younger one was forgotten for room.
    double floor_ = 0;
};

} // namespace cardservice
