#pragma once

#include "cardservice/RequestTimer.h"
#include "cardservice/SocketStream.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

namespace cardservice {

/// How the server serves one accepted connection (its own settings, as the library keeps them).
struct ConnectionSettings {
    /// The server's listening socket; invalid once the server stops.
    const std::atomic<socket_t>& listener;
    std::size_t maximumRequests;
    std::chrono::microseconds keepAlive;
    StreamTimeouts timeouts;
    /// The time a request (and a TLS handshake) may take, and the workers slow ones may hold.
    RequestTimes requestTimes;
    SlowRequestQuota& slowRequests;
};

/// How a connection served ends: closed at once, or lingering first because a refusal left what
/// the client sends unread.
enum class ConnectionEnd { Close, Linger };

/// The library's handling of one request read from `stream`; `ssl` is the connection's TLS
/// session or null. False when the connection cannot go on.
using RequestProcessor =
    std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed, SSL* ssl)>;

/// Serves the requests of a plain connection accepted at `accepted`; the caller ends it.
ConnectionEnd servePlainConnection(socket_t socket, std::chrono::steady_clock::time_point accepted,
                                   const ConnectionSettings& settings, const RequestProcessor& process);
/// Establishes TLS on a connection and serves its requests; the caller ends it.
ConnectionEnd serveTlsConnection(socket_t socket, SSL_CTX* context,
                                 std::chrono::steady_clock::time_point accepted,
                                 const ConnectionSettings& settings, const RequestProcessor& process);

/// Ends the connection whose request the calling worker is answering once the reply is written,
/// without reading what is left of the request's body (it lingers, unread). For request handlers.
void closeConnectionAfterReply();

} // namespace cardservice
