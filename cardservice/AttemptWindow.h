#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace cardservice {

/// The attempts of one kind made lately (codes asked for, wrong codes, wrong answers): at most
/// `limit` within any `span`, so that whoever keeps trying gets `limit` tries per span, however
/// many sessions, codes or devices they spread them over. Memory stays within `limit` entries.
class AttemptWindow {
public:
    using Clock = std::chrono::system_clock;

    AttemptWindow(std::size_t limit, Clock::duration span)
        : limit_(limit)
        , span_(span) {}

    /// Whether another attempt may be made at `now`: fewer than the limit were made in the span
    /// before it.
    bool allows(Clock::time_point now) const;
    /// Counts an attempt made at `now`.
    void record(Clock::time_point now);
    /// When the next attempt will be allowed (`now` when it already is).
    Clock::time_point allowedFrom(Clock::time_point now) const;
    /// Whether no attempt made in the span before `now` is held, so the window can go.
    bool idle(Clock::time_point now) const;
    /// Forgets every attempt (a success clears the failures before it).
    void clear() { attempts_.clear(); }

private:
    /// How many attempts were made in the span before `now`.
    std::size_t recent(Clock::time_point now) const;

    std::size_t limit_;
    Clock::duration span_;
    /// The newest `limit` attempts, oldest first.
    std::deque<Clock::time_point> attempts_;
};

} // namespace cardservice
