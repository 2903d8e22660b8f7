#pragma once

#include "dispatch/RequiresCpp20.h"

#include <functional>
#include <utility>
#include <vector>

namespace quelvarin {

/// One of the card screen's fetches that the cardholder's taps may wait for: how many of its
/// requests are on their way, and what waits for the next one to end. What waits runs once, when the
/// fetch ends however it ends (held, failed, let go by the cardholder), so what it opens shows what
/// is known then. A tile and the eye that wait both run, in the order they began waiting; a second
/// wait of the same kind takes the place of the first, so one screen opens.
class AwaitedFetch {
public:
    /// Who waits: a tile's screen, or the eye's reveal.
    enum class Waiter { screen, reveal };
    /// What waits, in the order it began waiting.
    using Waiting = std::vector<std::pair<Waiter, std::function<void()>>>;

    bool onItsWay() const { return requestsOnTheirWay_ > 0; }
    /// A request of the fetch went out (`wentOut`), or could not: then nothing will answer, and what
    /// waits runs at once.
    void sending(bool wentOut);
    /// A request of the fetch came back, or the request layer dropped its reply.
    void answered();
    /// `then` waits for the fetch, in place of what `who` waited for before.
    void await(Waiter who, std::function<void()> then);
    /// What `waiting` held waits again, before what began waiting since; a kind that waits again
    /// since keeps its newer wait.
    void awaitAgain(Waiting waiting);
    /// `who` waits no longer.
    void withdraw(Waiter who);
    /// What waits, no longer waiting (empty when nothing did).
    Waiting take();
    /// Runs what waits, if anything does.
    void release();
    /// Runs each of `waiting`, in order.
    static void run(const Waiting& waiting);

private:
    int requestsOnTheirWay_ = 0;
    Waiting waiting_;
};

} // namespace quelvarin
