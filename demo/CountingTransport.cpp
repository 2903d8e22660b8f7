#include "CountingTransport.h"

namespace demo {

std::shared_ptr<CountingTransport> CountingTransport::create(std::shared_ptr<net::Transport> inner) {
    return foundation::make<CountingTransport>(std::move(inner));
}

void CountingTransport::send(const net::WireRequest& request, std::function<void(net::RawResponse)> done) {
    ++*inFlight_;
    // The count drops when the last copy of the completion goes: after it ran, or when the inner
    // transport drops it unanswered.
    const auto ticket = std::shared_ptr<void>(nullptr, [count = inFlight_](void*) { --*count; });
    inner_->send(request,
                 [ticket, done = std::move(done)](net::RawResponse response) { done(std::move(response)); });
}

} // namespace demo
