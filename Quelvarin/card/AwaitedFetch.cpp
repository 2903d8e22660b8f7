/*
 * Counts a fetch's outstanding requests and keeps callbacks, at most one per Waiter kind, to run
 * when it ends.
 */
#include "Quelvarin/card/AwaitedFetch.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quelvarin {

void AwaitedFetch::sending(bool wentOut) {
    if (wentOut) {
        ++requestsOnTheirWay_;
    } else {
        // A request that never went out leaves the count as is and runs what waits now.
        release();
    }
}

void AwaitedFetch::answered() {
    if (requestsOnTheirWay_ > 0) {
        --requestsOnTheirWay_;
    }
}

void AwaitedFetch::await(Waiter who, std::function<void()> then) {
    // Removing first keeps one entry per kind and moves a renewed wait to the end.
    withdraw(who);
    waiting_.emplace_back(who, std::move(then));
}

void AwaitedFetch::awaitAgain(Waiting waiting) {
    std::erase_if(waiting, [this](const auto& waiter) {
        return std::ranges::any_of(waiting_, [&](const auto& newer) { return newer.first == waiter.first; });
    });
    waiting.insert(waiting.end(), std::make_move_iterator(waiting_.begin()),
                   std::make_move_iterator(waiting_.end()));
    waiting_ = std::move(waiting);
}

void AwaitedFetch::withdraw(Waiter who) {
    std::erase_if(waiting_, [who](const auto& waiter) { return waiter.first == who; });
}

AwaitedFetch::Waiting AwaitedFetch::take() {
    return std::exchange(waiting_, {});
}

void AwaitedFetch::release() {
    // take empties the list first, so a callback that waits again joins a fresh list.
    run(take());
}

void AwaitedFetch::run(const Waiting& waiting) {
    for (const auto& [who, then] : waiting) {
        if (then) {
            then();
        }
    }
}

} // namespace quelvarin
