#pragma once

#include "net/HttpTypes.h"
#include "net/Transport.h"

#include <functional>
#include <memory>

namespace net {

/// The one shared HTTP client: builds the wire request (JSON body or query), sends it through
/// its transport and delivers the judged reply on the main queue. It validates no status.
class HttpClient {
public:
    static HttpClient& shared();

    /// The body as text. An empty body (except for 204/205) or one that is not UTF-8 fails.
    void responseText(const Request& request, std::function<void(TextReply)> completion);
    /// The body decoded as JSON (any value); an empty or malformed body fails.
    void responseJSON(const Request& request, std::function<void(JsonReply)> completion);

    /// Replaces the transport (tests: a scripted one); null restores the default (libcurl).
    void setTransport(std::shared_ptr<Transport> transport);
    Transport& transport();

private:
    void send(const Request& request, std::function<void(RawResponse)> onMain);
    std::shared_ptr<Transport> transport_;
};

} // namespace net
