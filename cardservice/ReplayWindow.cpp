/*
 * Checks a session's request ids against replay. admit reads the time out of an id and refuses it
 * outside [now − span, now + skew] or at or below the floor. It then drops held entries older than
 * the window and binary-searches the sorted (time, hash) vector for an equal entry. A full vector
 * forgets its oldest entry and raises the floor to that entry's time.
 */
#include "cardservice/ReplayWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>

namespace cardservice {

namespace {

double millisecondsOf(ReplayWindow::Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

ReplayWindow::ReplayWindow(Clock::duration span, Clock::duration skew, std::size_t capacity)
    : span_(span)
    , skew_(skew)
    , capacity_(capacity) {}

std::optional<double> ReplayWindow::timeOf(std::string_view requestId) {
    double milliseconds = 0;
    const auto [end, status] = std::from_chars(requestId.data(), requestId.data() + requestId.size(),
                                               milliseconds, std::chars_format::fixed);
    // The parse must use the whole id and give a finite number; a trailing character or a
    // non-finite value yields nothing.
    if (status != std::errc() || end != requestId.data() + requestId.size() || !std::isfinite(milliseconds)) {
        return std::nullopt;
    }
    return milliseconds;
}

bool ReplayWindow::admit(std::string_view requestId, Clock::time_point now) {
    if (requestId.size() > kLongestId) {
        return false;
    }
    const auto made = timeOf(requestId);
    const double current = millisecondsOf(now.time_since_epoch());
    const double oldest = current - millisecondsOf(span_);
    if (!made || *made < oldest || *made > current + millisecondsOf(skew_) || *made <= floor_) {
        return false;
    }
    // Entry{oldest, 0} sorts before every entry of that time, so exactly the entries made before
    // the window's start are erased.
    held_.erase(held_.begin(), std::lower_bound(held_.begin(), held_.end(), Entry{oldest, 0}));
    const Entry entry{*made, std::hash<std::string_view>{}(requestId)};
    const auto place = std::lower_bound(held_.begin(), held_.end(), entry);
    // An equal time and an equal hash together count as a replay.
    if (place != held_.end() && *place == entry) {
        return false;
    }
    if (held_.size() < capacity_) {
        held_.insert(place, entry);
        return true;
    }
    // Full: the oldest of them and the new one is forgotten, and its time becomes the floor.
    if (place == held_.begin()) {
        floor_ = entry.first;
        return true;
    }
    floor_ = held_.front().first;
    // Shifts the entries before `place` down over the front, freeing the slot just before `place`.
    // For example, held [1,3,5] and a new 4 give floor 1 and [3,4,5].
    std::move(held_.begin() + 1, place, held_.begin());
    *std::prev(place) = entry;
    return true;
}

} // namespace cardservice
