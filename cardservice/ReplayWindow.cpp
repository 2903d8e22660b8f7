#include "cardservice/ReplayWindow.h"

#include <charconv>
#include <cmath>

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
    if (status != std::errc() || end != requestId.data() + requestId.size() || !std::isfinite(milliseconds)) {
        return std::nullopt;
    }
    return milliseconds;
}

bool ReplayWindow::admit(std::string_view requestId, Clock::time_point now) {
    const auto made = timeOf(requestId);
    const double current = millisecondsOf(now.time_since_epoch());
    const double oldest = current - millisecondsOf(span_);
    if (!made || *made < oldest || *made > current + millisecondsOf(skew_) || *made <= floor_) {
        return false;
    }
    while (!held_.empty() && held_.begin()->first < oldest) {
        held_.erase(held_.begin());
    }
    if (!held_.emplace(*made, std::string(requestId)).second) {
        return false;
    }
    if (held_.size() > capacity_) {
        floor_ = held_.begin()->first;
        held_.erase(held_.begin());
    }
    return true;
}

} // namespace cardservice
