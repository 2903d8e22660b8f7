/*
 * Runs the TLS handshake, reads and writes through OpenSSL over the non-blocking socket, and turns
 * each want-read or want-write result into a wait on the base stream, so TLS traffic keeps the
 * same timeouts, request timer and stop check.
 */
#include "cardservice/TlsSocketStream.h"

#include <openssl/err.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace cardservice {

namespace {

// OpenSSL takes an int length, so a larger request is cut to INT_MAX bytes and the caller gets a
// short count.
int chunkOf(size_t size) {
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

} // namespace

TlsSocketStream::TlsSocketStream(socket_t socket, SSL* ssl, StreamTimeouts timeouts,
                                 const std::atomic<socket_t>& listener)
    : SocketStream(socket, timeouts, listener)
    , ssl_(ssl) {
    // A retried write may come from another copy of the same bytes.
    SSL_set_mode(ssl_, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

bool TlsSocketStream::accept() {
    while (true) {
        const int result = SSL_accept(ssl_);
        if (result == 1) {
            return true;
        }
        if (!awaitRetry(result)) {
            return false;
        }
    }
}

void TlsSocketStream::shutdown() {
    SSL_shutdown(ssl_);
}

ssize_t TlsSocketStream::receive(char* ptr, size_t size) {
    while (true) {
        const int received = SSL_read(ssl_, ptr, chunkOf(size));
        if (received > 0) {
            return received;
        }
        // A close_notify from the peer is reported as end of stream, 0, as a plain socket's end
        // would be.
        if (SSL_get_error(ssl_, received) == SSL_ERROR_ZERO_RETURN) {
            return 0;
        }
        if (!awaitRetry(received)) {
            return -1;
        }
    }
}

ssize_t TlsSocketStream::send(const char* ptr, size_t size) {
    while (true) {
        const int sent = SSL_write(ssl_, ptr, chunkOf(size));
        if (sent > 0) {
            return sent;
        }
        if (!awaitRetry(sent)) {
            return -1;
        }
    }
}

// Decrypted bytes held inside OpenSSL never show up in poll, so hasBuffered asks here before
// waiting on the socket.
bool TlsSocketStream::pending() const {
    return SSL_pending(ssl_) > 0;
}

bool TlsSocketStream::awaitRetry(int result) {
    switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ:
        return wait(POLLIN, timeouts().read);
    case SSL_ERROR_WANT_WRITE:
        return wait(POLLOUT, timeouts().write);
    default:
        // OpenSSL keeps errors in a per-thread queue; clearing it keeps this failure from being
        // reported by a later TLS call on the same worker.
        ERR_clear_error();
        return false;
    }
}

} // namespace cardservice
