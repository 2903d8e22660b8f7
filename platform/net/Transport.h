#pragma once

#include "net/HttpTypes.h"

#include <functional>

namespace net {

/// Moves a request over the wire. `done` may run on any thread, exactly once; the client hands
/// the outcome to the main queue.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void send(const Request& request, std::function<void(RawResponse)> done) = 0;
};

} // namespace net
