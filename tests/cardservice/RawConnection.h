#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace cardservice::testing {

/// A bare TCP connection to the service on 127.0.0.1, for the clients an HTTP library will not
/// be: slow, silent, oversized, or hundreds at once.
class RawConnection {
public:
    /// `receiveWindow`: when not 0, the bytes the kernel takes for this side before the service
    /// must wait, with segments of 536 bytes, as a small device's link offers; the service's side
    /// then takes some 30 KB of a reply this side does not read (some 2 MB otherwise).
    explicit RawConnection(int port, int receiveWindow = 0);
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
