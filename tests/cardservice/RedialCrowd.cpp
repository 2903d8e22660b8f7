/*
 * Runs a crowd of threads that each connect, hand the socket to a caller-given use, and dial again
 * until stopped, along with three uses that send a request and then hold, ignore, or read the
 * connection. The crowd's atomic stopping_ flag is what each use polls; stop sets it, joins every
 * thread, and returns the atomic count of connections made.
 */
#include "RedialCrowd.h"

#include "RawConnection.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <memory>

namespace cardservice::testing {

namespace {

void holdOpen(int fd, const std::atomic<bool>& stop) {
    // A byte every 200 ms keeps the connection alive until a send fails, i.e. the service closed
    // it, or stop is set.
    while (!stop && send(fd, "x", 1, MSG_NOSIGNAL) == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

} // namespace

RedialCrowd::RedialCrowd(int port, int count, Use use, int receiveWindow)
    : use_(std::move(use)) {
    for (int i = 0; i < count; ++i) {
        clients_.emplace_back([this, port, i, receiveWindow] {
            while (!stopping_) {
                // A fresh connection each pass; it closes when this pass ends, after use returns.
                const RawConnection connection(port, receiveWindow);
                if (!connection.connected()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    continue;
                }
                ++made_;
                const timeval wait{1, 0};
                // With this receive timeout a blocking recv returns -1 with EAGAIN after a second,
                // so a use can recheck stop.
                setsockopt(connection.fd(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                use_(i, connection.fd(), stopping_);
            }
        });
    }
}

RedialCrowd::~RedialCrowd() {
    stop();
}

long RedialCrowd::stop() {
    stopping_ = true;
    for (auto& client : clients_) {
        if (client.joinable()) {
            client.join();
        }
    }
    // Later calls find no joinable thread and just return the count, so the destructor's call
    // after an explicit stop only reads it.
    return made_;
}

void sendAndHold(int fd, const std::string& head, SSL_CTX* tls, const std::atomic<bool>& stop) {
    char buffer[4096];
    if (!tls) {
        if (send(fd, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size())) {
            return;
        }
        while (!stop) {
            const ssize_t read = recv(fd, buffer, sizeof buffer, 0);
            if (read == 0) {
                // A zero read means the service has finished sending; the client then trickles
                // bytes until the connection closes, and returns.
                holdOpen(fd, stop);
            }
            // EAGAIN from the receive timeout loops to recheck stop; the end or any other error
            // returns.
            if (read == 0 || (read < 0 && errno != EAGAIN)) {
                return;
            }
        }
        return;
    }
    // The SSL object is freed on every return; the socket stays owned by the crowd's connection.
    const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(tls), SSL_free);
    SSL_set_fd(ssl.get(), fd);
    if (SSL_connect(ssl.get()) != 1 ||
        SSL_write(ssl.get(), head.data(), static_cast<int>(head.size())) <= 0) {
        return;
    }
    while (!stop) {
        const int read = SSL_read(ssl.get(), buffer, sizeof buffer);
        const int error = read > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl.get(), read);
        // Both a close_notify and an EOF without one (SYSCALL with errno 0) mean the service's
        // side ended.
        if (error == SSL_ERROR_ZERO_RETURN || (error == SSL_ERROR_SYSCALL && errno == 0)) {
            holdOpen(fd, stop); // the service's side ended
        }
        // WANT_READ comes from the receive timeout and loops; any other error returns.
        if (error != SSL_ERROR_NONE && error != SSL_ERROR_WANT_READ) {
            return;
        }
    }
}

void sendAndNeverRead(int fd, const std::string& requests, const std::atomic<bool>& stop) {
    if (send(fd, requests.data(), requests.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(requests.size())) {
        return;
    }
    // The service's end shows without a byte of the replies read.
    pollfd closed{fd, POLLRDHUP, 0};
    // POLLRDHUP reports the peer's shutdown without reading the replies; each poll waits up to a
    // second so stop is rechecked, and any event, hang-up or error included, ends the wait.
    while (!stop && poll(&closed, 1, 1000) == 0) {}
}

void sendAndRead(int fd, const std::string& request, const std::atomic<bool>& stop) {
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        return;
    }
    char buffer[4096];
    while (!stop) {
        const ssize_t read = recv(fd, buffer, sizeof buffer, 0);
        if (read == 0 || (read < 0 && errno != EAGAIN)) {
            return;
        }
    }
}

} // namespace cardservice::testing
