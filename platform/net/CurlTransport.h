#pragma once

#include "net/Transport.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace net::inline quelvarin_platform {

/// The default transport: libcurl on one worker thread. One multi handle drives every transfer,
/// so keep-alive connections, DNS answers and TLS sessions are reused across requests to the same
/// host, and several requests can be in flight at once. TLS peers are always verified; redirects
/// are not followed (a 3xx reaches the caller as it came). A request whose method may not run twice
/// (POST, PATCH) goes on the wire once: when its connection closes before the reply, it fails with
/// `errorText::connectionLost` instead of being sent again on a new connection.
/// Nothing is logged: URLs carry a secret token, bodies carry card data.
class CurlTransport : public Transport {
    FOUNDATION_OBJECT(CurlTransport)
public:
    struct Settings {
        /// A PEM file of trust anchors used instead of the system's (the local card service's
        /// generated certificate, for tests and the demo).
        std::optional<std::string> trustAnchorFile;
        /// The same as PEM text held in memory; used when no file is given.
        std::optional<std::string> trustAnchorPem;
        /// Seconds allowed for setting up a connection (TCP and TLS); the request's own timeout
        /// bounds the whole exchange.
        double connectTimeout = 30;
        /// The largest reply body taken in; a larger one fails the request (`errorText::tooLarge`)
        /// as soon as it is announced or passes the limit. Room for a 10,000-entry history.
        std::size_t maximumReplyBody = std::size_t{16} << 20;
    };

    /// Stops the worker; requests still in flight are dropped, their `done` never called.
    ~CurlTransport() override;

    void send(const WireRequest& request, std::function<void(RawResponse)> done) override;

protected:
    CurlTransport();
    explicit CurlTransport(Settings settings);

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace net::inline quelvarin_platform
