#pragma once

#include "net/Transport.h"

#include <atomic>
#include <memory>

namespace demo {

/// Passes requests to another transport and counts those still on the wire, so that the host
/// knows when the framework is waiting for the card service.
class CountingTransport final : public net::Transport {
    FOUNDATION_OBJECT(CountingTransport)
public:
    static std::shared_ptr<CountingTransport> create(std::shared_ptr<net::Transport> inner);

    void send(const net::WireRequest& request, std::function<void(net::RawResponse)> done) override;
    /// Requests sent whose reply has not arrived (nor been dropped) yet; thread-safe.
    int inFlight() const { return *inFlight_; }

protected:
    explicit CountingTransport(std::shared_ptr<net::Transport> inner)
        : inner_(std::move(inner)) {}

private:
    std::shared_ptr<net::Transport> inner_;
    std::shared_ptr<std::atomic<int>> inFlight_ = std::make_shared<std::atomic<int>>(0);
};

} // namespace demo
