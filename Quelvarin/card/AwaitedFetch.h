#pragma once

#include "dispatch/RequiresCpp20.h"

#include <functional>

namespace quelvarin {

/// One of the card screen's fetches that a tile may wait for: how many of its requests are on their
/// way, and what waits for the next one to end. What waits runs once, when the fetch ends however
/// it ends (held, failed, let go by the cardholder), so the screen it opens shows what is known
/// then; a tap meanwhile replaces it, so one screen opens.
class AwaitedFetch {
public:
    bool onItsWay() const { return requestsOnTheirWay_ > 0; }
    /// A request of the fetch went out (`wentOut`), or could not: then nothing will answer, and what
    /// waits runs at once.
    void sending(bool wentOut);
    /// A request of the fetch came back, or the request layer dropped its reply.
    void answered();
    /// `then` waits for the fetch, in place of what waited before.
    void await(std::function<void()> then) { waiting_ = std::move(then); }
    /// What waits, no longer waiting (empty when nothing did).
    std::function<void()> take();
    /// Runs what waits, if anything does.
    void release();

private:
    int requestsOnTheirWay_ = 0;
    std::function<void()> waiting_;
};

} // namespace quelvarin
