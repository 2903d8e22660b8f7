#pragma once

#include "foundation/Object.h"
#include "net/HttpTypes.h"

#include <functional>

namespace net::inline quelvarin_platform {

/// Moves a request over the wire. `done` may run on any thread, at most once; the client hands
/// the outcome to the main queue. A transport that is destroyed with requests in flight drops
/// their `done` closures (on the destroying thread) without calling them.
class Transport : public foundation::Object {
public:
    virtual void send(const WireRequest& request, std::function<void(RawResponse)> done) = 0;
};

} // namespace net::inline quelvarin_platform
