#pragma once

#include "net/Transport.h"

#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace demo {

/// Passes requests to another transport and keeps those still on the wire, so that the host
/// knows when the framework is waiting for the card service and how long a request may take.
class CountingTransport final : public net::Transport {
    FOUNDATION_OBJECT(CountingTransport)
public:
    static std::shared_ptr<CountingTransport> create(std::shared_ptr<net::Transport> inner);

    void send(const net::WireRequest& request, std::function<void(net::RawResponse)> done) override;
    /// Requests sent whose reply has not arrived (nor been dropped) yet; thread-safe.
    int inFlight() const;
    /// The longest time limit (seconds for the whole exchange) among the requests on the wire,
    /// after which the transport gives up on it; nothing when none is. Thread-safe.
    std::optional<double> longestTimeLimit() const;

protected:
    explicit CountingTransport(std::shared_ptr<net::Transport> inner)
        : inner_(std::move(inner)) {}

private:
    /// Shared with the completions, which may outlive the transport.
    struct OnTheWire {
        std::mutex mutex;
        std::multiset<double> timeLimits;
    };

    std::shared_ptr<net::Transport> inner_;
    std::shared_ptr<OnTheWire> onTheWire_ = std::make_shared<OnTheWire>();
};

} // namespace demo
