#include "CountingTransport.h"

namespace demo {

std::shared_ptr<CountingTransport> CountingTransport::create(std::shared_ptr<net::Transport> inner) {
    return foundation::make<CountingTransport>(std::move(inner));
}

void CountingTransport::send(const net::WireRequest& request, std::function<void(net::RawResponse)> done) {
    const auto entry = [&] {
        const std::lock_guard lock(onTheWire_->mutex);
        return onTheWire_->timeLimits.insert(request.timeout);
    }();
    // The request leaves the wire when the last copy of the completion goes: after it ran, or when
    // the inner transport drops it unanswered.
    const auto ticket = std::shared_ptr<void>(nullptr, [wire = onTheWire_, entry](void*) {
        const std::lock_guard lock(wire->mutex);
        wire->timeLimits.erase(entry);
    });
    inner_->send(request,
                 [ticket, done = std::move(done)](net::RawResponse response) { done(std::move(response)); });
}

int CountingTransport::inFlight() const {
    const std::lock_guard lock(onTheWire_->mutex);
    return static_cast<int>(onTheWire_->timeLimits.size());
}

std::optional<double> CountingTransport::longestTimeLimit() const {
    const std::lock_guard lock(onTheWire_->mutex);
    if (onTheWire_->timeLimits.empty()) {
        return std::nullopt;
    }
    return *onTheWire_->timeLimits.rbegin();
}

} // namespace demo
