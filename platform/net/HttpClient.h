#pragma once

#include "net/HttpTypes.h"
#include "net/Transport.h"

#include <functional>
#include <memory>

namespace net::inline quelvarin_platform {

/// The one shared HTTP client: builds the wire request (JSON body or query), sends it through
/// its transport and delivers the judged reply on the main queue, never synchronously. It
/// validates no status: every non-empty UTF-8 body is a success, whatever the status.
///
/// Failures carry one of the fixed `errorText` descriptions (HttpTypes.h) and status 0 when no
/// HTTP response arrived (transport failure, empty or invalid URL, unencodable request), or the
/// response's status otherwise (an empty body, a body that is not text or not JSON). A 401 with a
/// "WWW-Authenticate" header and an empty body fails with exactly "Unauthenticated.".
class HttpClient {
public:
    static HttpClient& shared();

    /// The body as text. An empty body (except for 204/205 or HEAD) or one that is not UTF-8 fails.
    void responseText(const Request& request, std::function<void(TextReply)> completion);
    /// The body decoded as JSON (any value, fragments allowed); an empty or malformed body fails.
    /// An empty 204/205 (or HEAD) reply decodes as JSON null.
    void responseJSON(const Request& request, std::function<void(JsonReply)> completion);

    /// Replaces the transport (tests: a scripted one); null restores the default (libcurl), created
    /// on the next request. The replaced transport drops what it still has in flight.
    void setTransport(std::shared_ptr<Transport> transport);
    Transport& transport();

private:
    void send(const Request& request, std::function<void(RawResponse)> onMain);
    std::shared_ptr<Transport> transport_;
};

} // namespace net::inline quelvarin_platform
