#include "cardservice/AttemptWindow.h"

#include <algorithm>

namespace cardservice {

bool AttemptWindow::allows(Clock::time_point now) const {
    return recent(now) < limit_;
}

void AttemptWindow::record(Clock::time_point now) {
    attempts_.push_back(now);
    // Only the newest `limit` can decide anything.
    while (attempts_.size() > limit_) {
        attempts_.pop_front();
    }
}

AttemptWindow::Clock::time_point AttemptWindow::allowedFrom(Clock::time_point now) const {
    return allows(now) ? now : attempts_.front() + span_;
}

bool AttemptWindow::idle(Clock::time_point now) const {
    return recent(now) == 0;
}

std::size_t AttemptWindow::recent(Clock::time_point now) const {
    return static_cast<std::size_t>(std::count_if(
        attempts_.begin(), attempts_.end(), [&](Clock::time_point made) { return now - made < span_; }));
}

} // namespace cardservice
