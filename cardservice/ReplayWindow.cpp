#include "cardservice/ReplayWindow.h"

namespace cardservice {

ReplayWindow::ReplayWindow(Clock::duration span, std::size_t capacity)
    : span_(span)
    , capacity_(capacity) {}

bool ReplayWindow::admit(const std::string& requestId, Clock::time_point now) {
    while (!arrivals_.empty() && (arrivals_.size() >= capacity_ || now - arrivals_.front().first > span_)) {
        held_.erase(arrivals_.front().second);
        arrivals_.pop_front();
    }
    if (!held_.insert(requestId).second) {
        return false;
    }
    arrivals_.emplace_back(now, requestId);
    return true;
}

} // namespace cardservice
