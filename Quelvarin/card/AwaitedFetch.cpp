#include "Quelvarin/card/AwaitedFetch.h"

#include <utility>

namespace quelvarin {

void AwaitedFetch::sending(bool wentOut) {
    if (wentOut) {
        ++requestsOnTheirWay_;
    } else {
        release();
    }
}

void AwaitedFetch::answered() {
    if (requestsOnTheirWay_ > 0) {
        --requestsOnTheirWay_;
    }
}

std::function<void()> AwaitedFetch::take() {
    return std::exchange(waiting_, {});
}

void AwaitedFetch::release() {
    if (const auto then = take()) {
        then();
    }
}

} // namespace quelvarin
