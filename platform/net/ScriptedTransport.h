#pragma once

#include "net/Transport.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace net::inline quelvarin_platform {

/// A transport for tests: records every request as it would go on the wire and lets the test
/// answer them in any order, or answers them at once from a queue of canned responses.
class ScriptedTransport : public Transport {
    FOUNDATION_OBJECT(ScriptedTransport)
public:
    /// Records the request; answers it at once when a canned response is queued.
    void send(const WireRequest& request, std::function<void(RawResponse)> done) override;

    /// Every request sent so far, oldest first; a request's index here names it in `answer`.
    std::vector<WireRequest> requests() const;
    /// Indexes of the requests not answered yet, oldest first.
    std::vector<std::size_t> pending() const;
    /// Answers request `index` (the reply then reaches the main queue); false when there is no
    /// such request or it was already answered.
    bool answer(std::size_t index, RawResponse response);
    /// Queues a response for the next request to arrive (first queued, first used).
    void enqueue(RawResponse response);

protected:
    ScriptedTransport() = default;

private:
    struct Entry {
        WireRequest request;
        std::function<void(RawResponse)> done; // empty once answered
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::deque<RawResponse> canned_;
};

} // namespace net::inline quelvarin_platform
