#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace cardservice::testing {

/// A bare TCP connection to the service on 127.0.0.1, for the clients an HTTP library will not
/// be: slow, silent, oversized, or hundreds at once.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    RawConnection& operator=(RawConnection&&) = delete;

    bool connected() const { return fd_ >= 0; }
    /// The socket, for a client that speaks TLS over it.
    int fd() const { return fd_; }
    /// Sends every byte; false when the peer closed, reset, or took nothing for 10 s.
    bool send(std::string_view bytes);
    /// Whether a reply (or the peer's close) is waiting to be read.
    bool readable() const;
    /// Reads until the peer closes, or `timeout` passes without a byte.
    std::string readAll(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    /// The status on a reply's first line (HTTP/1.1 or 1.0); 0 when there is none.
    static int statusOf(std::string_view reply);
    /// The body of the first reply (a refused body may leave more replies behind it).
    static std::string bodyOf(std::string_view reply);
    /// Set when a read or a send met a connection reset.
    bool wasReset() const { return reset_; }

private:
    int fd_ = -1;
    bool reset_ = false;
};

} // namespace cardservice::testing
