/*
 * A blocking loopback TCP client: the constructor makes and connects the socket, leaving fd_ at -1
 * on any failure, which every other member then treats as closed; send and readAll loop over
 * partial transfers and record a connection reset in reset_; two static helpers pick the status
 * and the first body out of raw reply text.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <charconv>

namespace cardservice::testing {

RawConnection::RawConnection(int port, int receiveWindow) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        return;
    }
    if (receiveWindow > 0) {
        // Before the connection is made: the window and segments it offers follow from them, and
        // the service's kernel sizes its buffer by the segments.
        constexpr int kSegment = 536;
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveWindow, sizeof receiveWindow);
        setsockopt(fd_, IPPROTO_TCP, TCP_MAXSEG, &kSegment, sizeof kSegment);
    }
    const timeval sendTimeout{10, 0};
    // A send the peer's full window blocks fails after 10 s instead of hanging the test.
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : fd_(other.fd_)
    , reset_(other.reset_) {
    // The moved-from object owns no socket, so its destructor closes nothing.
    other.fd_ = -1;
}

bool RawConnection::send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that would end the test process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            reset_ = reset_ || errno == ECONNRESET;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    // True only when every byte went out on a connected socket.
    return fd_ >= 0;
}

bool RawConnection::readable() const {
    pollfd waiting{fd_, POLLIN, 0};
    return fd_ >= 0 && poll(&waiting, 1, 0) > 0;
}

std::string RawConnection::readAll(std::chrono::milliseconds timeout) {
    std::string received;
    char buffer[16384];
    while (fd_ >= 0) {
        pollfd waiting{fd_, POLLIN, 0};
        // The timeout restarts for each chunk, so a reply that keeps trickling in is read for
        // longer than the timeout in all.
        if (poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) {
            break;
        }
        const ssize_t count = recv(fd_, buffer, sizeof buffer, 0);
        if (count <= 0) {
            // Zero is the peer's orderly close; only a negative count carries an errno.
            reset_ = reset_ || (count < 0 && errno == ECONNRESET);
            break;
        }
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return received;
}

int RawConnection::statusOf(std::string_view reply) {
    // The 9-byte prefix plus three status digits needs 12 characters, e.g. "HTTP/1.1 503".
    if (!(reply.starts_with("HTTP/1.1 ") || reply.starts_with("HTTP/1.0 ")) || reply.size() < 12) {
        return 0;
    }
    int status = 0;
    // Reads the digits at offsets 9 to 11; text that is not a number leaves status at 0.
    std::from_chars(reply.data() + 9, reply.data() + 12, status);
    return status;
}

std::string RawConnection::bodyOf(std::string_view reply) {
    const auto end = reply.find("\r\n\r\n");
    if (end == reply.npos) {
        return {};
    }
    constexpr std::string_view kLength = "Content-Length: ";
    const auto length = reply.substr(0, end).find(kLength);
    std::size_t size = reply.npos;
    if (length != reply.npos) {
        // Without a Content-Length header, size stays npos and the body runs to the end of the
        // text.
        std::from_chars(reply.data() + length + kLength.size(), reply.data() + end, size);
    }
    // substr clamps size to what remains, so a reply cut short yields only what arrived.
    return std::string(reply.substr(end + 4, size));
}

} // namespace cardservice::testing
