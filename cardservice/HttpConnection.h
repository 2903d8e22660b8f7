#pragma once

#include "cardservice/ConnectionTable.h"
#include "cardservice/HandlerLanes.h"
#include "cardservice/HeapTrim.h"
#include "cardservice/HttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <array>
#include <optional>

namespace cardservice {

/// What the connections of one server share; it outlives them all.
struct ServerShared {
    ServerShared(const HttpLimits& limits, HttpHandlers handlers, std::size_t capacity)
        : limits(limits)
        , handlers(std::move(handlers))
        , table(capacity, limits.bodyGrace)
        , judges(limits.judges)
        , workers(limits.workers) {}

    const HttpLimits limits;
    const HttpHandlers handlers;
    ConnectionTable table;
    HeapTrim trim;
    /// Present when the server speaks TLS.
    std::optional<boost::asio::ssl::context> tls;
    /// Heads are judged apart from the handlers: however long a crowd's handlers take, a
    /// newcomer's head is judged at once.
    boost::asio::thread_pool judges;
    /// The handlers, in a lane for each holder of places (a device, or a link naming none) and
    /// one for each connection whose request has no token: a holder with many requests waiting
    /// takes its turn with one that has a single request, never ahead of it.
    HandlerLanes workers;
    /// Where lingering connections drop what they read, a few KiB at a time (a turn of the loop
    /// stays short however many linger): only the loop's thread reads into it, and nobody reads
    /// from it.
    std::array<char, 4 * 1024> discarded{};
};

/// Serves a connection just accepted, on the event loop that owns `socket`, request after request
/// until it closes; it is closed at once when every place in the server's table is kept.
void serveConnection(boost::asio::ip::tcp::socket socket, ServerShared& server);

} // namespace cardservice
