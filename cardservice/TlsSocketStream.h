#pragma once

#include "cardservice/SocketStream.h"

#include <openssl/ssl.h>

namespace cardservice {

/// The stream of an accepted connection under TLS, its socket non-blocking: each TLS call that
/// wants bytes waits for them as the plain stream does, so a record dribbled in a byte at a time
/// is bounded by the same timer and stop as everything else.
class TlsSocketStream : public SocketStream {
public:
    TlsSocketStream(socket_t socket, SSL* ssl, StreamTimeouts timeouts,
                    const std::atomic<socket_t>& listener);

    /// Completes the server side of the handshake; false when it fails or runs out of time.
    bool accept();
    /// Sends the closing alert, without waiting for the peer's.
    void shutdown();

protected:
    ssize_t receive(char* ptr, size_t size) override;
    ssize_t send(const char* ptr, size_t size) override;
    bool pending() const override;

private:
    /// Waits for what a TLS call that returned `result` needs; false when it failed for good.
    bool awaitRetry(int result);

    SSL* ssl_;
};

} // namespace cardservice
