#pragma once

#include "cardservice/HttpExchange.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace cardservice {

class SelfSignedCertificate;

/// What every connection is held to; the HTTP parser and the event loop enforce them.
struct HttpLimits {
    /// The request line and the header block, the blank line that ends it included. A head is a
    /// few hundred bytes; every connection may hold this much while its head comes.
    std::size_t head = 16 * 1024;
    /// Header lines: each costs a few dozen bytes to keep besides its own.
    std::size_t fields = 100;
    /// From the start of the wait for a request (a connection's accepting, its TLS handshake
    /// included, or the end of the reply before) to the end of its body.
    std::chrono::milliseconds request = std::chrono::seconds(10);
    /// The longest a client may leave a reply unread (a long history's reply is megabytes).
    std::chrono::milliseconds write = std::chrono::seconds(30);
    /// How long a reply may make no progress before its connection may give way to a new one.
    std::chrono::milliseconds stall = std::chrono::seconds(1);
    /// How long a request without a token that was read up to its body outlasts connections that
    /// came after it, while the body comes: the app sends its body with its head, so a body not
    /// come by then gives way early, as a connection that shows nothing more.
    std::chrono::milliseconds bodyGrace = std::chrono::milliseconds(100);
    /// How long a request read whole may wait for a place before it is refused (503) unrun. The
    /// app gives up on a request after 60 s and tells it as not answered: one carried out after
    /// that could lock a card or set a PIN the cardholder was told failed. Well below it, so that
    /// the handler and the reply fit in what is left.
    std::chrono::milliseconds placeWait = std::chrono::seconds(5);
    /// How long, and how much, a refused client may go on sending before its connection closes:
    /// a close with its bytes unread would reset the connection, and the reset can overtake the
    /// refusal.
    std::chrono::milliseconds linger = std::chrono::seconds(2);
    std::size_t lingerBytes = 8 << 20;
    /// Connections held at once; past it one that shows no token gives way (see `ConnectionTable`).
    std::size_t connections = 1024;
    /// The threads that run the handlers.
    std::size_t workers = 8;
    /// The threads that judge heads, apart from the handlers.
    std::size_t judges = 2;
};

/// An HTTP/1.1 server on 127.0.0.1, plain or over TLS, on Boost.Beast: one event-loop thread
/// holds every connection (the TLS handshake, the wait for a head, kept-alive idling, the body,
/// the reply), a few workers run the handlers, taking the holders of places in turn, and threads
/// of their own judge the heads. The parser alone decides what a head, a framing and a chunk are;
/// a request the parser or the limits refuse is answered 400, 408, 413, 414, 431 or 503 and its
/// connection closed. How long a body may be, the service says of each head.
class HttpServer {
public:
    /// Listens on `port` (0: a free one the system chooses), over TLS 1.2 or 1.3 with AEAD ciphers
    /// under `certificate` when one is given, and serves until destroyed. Null, with `error`
    /// set, when it cannot.
    static std::unique_ptr<HttpServer> start(int port, const SelfSignedCertificate* certificate,
                                             const HttpLimits& limits, HttpHandlers handlers,
                                             std::string& error);
    /// Closes every connection and joins the loop, the judges and the workers (handlers still
    /// running finish; those not started are dropped with their connections).
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }

private:
    struct State;
    explicit HttpServer(std::unique_ptr<State> state, int port);

    std::unique_ptr<State> state_;
    int port_;
};

} // namespace cardservice
