#pragma once

#include "cardservice/HeadTimer.h"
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
    /// The time a request head (and a TLS handshake) may take, and the workers slow ones may hold.
    HeadTimes headTimes;
    SlowHeadQuota& slowHeads;
};

/// The library's handling of one request read from `stream`; `ssl` is the connection's TLS
/// session or null. False when the connection cannot go on.
using RequestProcessor =
    std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed, SSL* ssl)>;

/// Serves the requests of a plain connection, then closes it; false when it ended in a failure.
bool servePlainConnection(socket_t socket, const ConnectionSettings& settings,
                          const RequestProcessor& process);
/// Establishes TLS on a connection and serves its requests, then closes it.
bool serveTlsConnection(socket_t socket, SSL_CTX* context, const ConnectionSettings& settings,
                        const RequestProcessor& process);

/// Ends the connection whose request the calling worker is answering once the reply is written,
/// without reading what is left of the request's body. For request handlers.
void closeConnectionAfterReply();

} // namespace cardservice
