/*
 * Carries one accepted connection for the HTTP library. read serves bytes from a 4096-byte buffer
 * that outlives each request, while receive and send make non-blocking calls and fall back on wait
 * whenever the socket is not ready. Every wait is cut into slices of at most kStopCheck, so each
 * slice rechecks whether the listener was invalidated and, while limitWaits has set a timer,
 * whether its limit still allows more time. Subclasses replace receive, send and pending to run
 * the same loops over another transport.
 */
#include "cardservice/SocketStream.h"

#include "cardservice/RequestTimer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cardservice {

namespace {

/// The longest single wait: how soon a waiting connection sees the server stop.
constexpr auto kStopCheck = std::chrono::milliseconds(50);

using AddressGetter = int (*)(int, sockaddr*, socklen_t*);
using Clock = std::chrono::steady_clock;

// Fills ip and port in numeric form from the socket's peer or local address, depending on getter;
// on any failure both keep whatever the caller put in them.
void addressOf(socket_t socket, AddressGetter getter, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (getter(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(), service.data(),
                    service.size(), NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return;
    }
    ip = host.data();
    port = std::atoi(service.data());
}

bool poll(socket_t socket, short events, Clock::duration timeout) {
    pollfd entry{socket, events, 0};
    // Rounded up so that a wait shorter than a millisecond, such as 0.3 ms, polls for 1 ms instead
    // of returning at once; an interrupted poll starts over with the whole timeout.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(milliseconds));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

SocketStream::SocketStream(socket_t socket, StreamTimeouts timeouts, const std::atomic<socket_t>& listener)
    : socket_(socket)
    , timeouts_(timeouts)
    , listener_(listener) {}

bool SocketStream::wait(short events, std::chrono::nanoseconds timeout) const {
    const auto end = Clock::now() + timeout;
    // Each pass polls for at most 50 ms, so a stop is seen within that slice even when the read
    // timeout is seconds long.
    while (!stopping()) {
        auto until = end;
        if (timer_ != nullptr) {
            const auto limit = timer_->waitLimit();
            // No limit means the timer has ended the request, so the wait fails without polling.
            if (!limit) {
                return false;
            }
            until = std::min(until, *limit);
        }
        const auto now = Clock::now();
        if (now >= end) {
            return false;
        }
        // Past the timer's limit it is asked again: it either grants more time or ends the request.
        if (until > now && poll(socket_, events, std::min<Clock::duration>(until - now, kStopCheck))) {
            return true;
        }
    }
    return false;
}

bool SocketStream::readableNow() const {
    return hasBuffered() || poll(socket_, POLLIN, Clock::duration::zero());
}

bool SocketStream::is_readable() const {
    return hasBuffered() || wait(POLLIN, timeouts_.read);
}

bool SocketStream::is_writable() const {
    return wait(POLLOUT, timeouts_.write);
}

ssize_t SocketStream::read(char* ptr, size_t size) {
    if (begin_ == end_) {
        if (!is_readable()) {
            return -1;
        }
        // A read at least as large as the buffer goes straight into the caller's memory; smaller
        // ones, such as the parser's single bytes, are served from one larger receive.
        if (size >= buffer_.size()) {
            return receive(ptr, size);
        }
        const ssize_t received = receive(buffer_.data(), buffer_.size());
        if (received <= 0) {
            return received;
        }
        begin_ = 0;
        end_ = static_cast<std::size_t>(received);
    }
    const std::size_t taken = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_.data() + begin_, taken);
    begin_ += taken;
    return static_cast<ssize_t>(taken);
}

ssize_t SocketStream::write(const char* ptr, size_t size) {
    return is_writable() ? send(ptr, size) : -1;
}

void SocketStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    addressOf(socket_, getpeername, ip, port);
}

void SocketStream::get_local_ip_and_port(std::string& ip, int& port) const {
    addressOf(socket_, getsockname, ip, port);
}

ssize_t SocketStream::receive(char* ptr, size_t size) {
    while (true) {
        const ssize_t received = recv(socket_, ptr, size, MSG_DONTWAIT);
        // Retries after a signal, and after EAGAIN once wait reports data; any other error, a
        // failed wait, or end of stream (0) is returned as it is.
        if (received >= 0 || (errno != EINTR && !(wouldBlock() && wait(POLLIN, timeouts_.read)))) {
            return received;
        }
    }
}

ssize_t SocketStream::send(const char* ptr, size_t size) {
    // Never a blocking send: a client that stops reading must not hold the worker past a stop.
    while (true) {
        // MSG_NOSIGNAL makes a write to a closed peer return EPIPE instead of raising SIGPIPE,
        // which would end the process.
        const ssize_t sent = ::send(socket_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0 || (errno != EINTR && !(wouldBlock() && wait(POLLOUT, timeouts_.write)))) {
            return sent;
        }
    }
}

} // namespace cardservice
