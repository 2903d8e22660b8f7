#pragma once

#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>

namespace cardservice {

class RequestTimer;

/// The timeouts of one connection: the longest wait for a byte to read or for room to write.
struct StreamTimeouts {
    std::chrono::microseconds read;
    std::chrono::microseconds write;
};

/// The stream of one accepted TCP connection, read through a buffer (the HTTP parser reads its
/// lines a byte at a time) that lives as long as the connection: bytes read ahead belong to the
/// next request, which a client may have sent already. Every wait ends soon after the server
/// stops, and at the limit of a request's timer while one is set.
class SocketStream : public httplib::Stream {
public:
    /// `listener`: the server's listening socket, invalid once the server stops.
    SocketStream(socket_t socket, StreamTimeouts timeouts, const std::atomic<socket_t>& listener);

    /// Whether a byte can be read within the read timeout.
    bool is_readable() const override;
    /// Whether a byte can be written within the write timeout.
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

    /// Whether bytes already received wait to be read.
    bool hasBuffered() const { return begin_ < end_ || pending(); }
    /// Whether bytes can be read without waiting (buffered, or received by the socket).
    bool readableNow() const;
    /// Waits up to `timeout` for the socket to be ready for `events` (POLLIN, POLLOUT); false
    /// when it is not by then, when the server stops, or when the request timer's time is up.
    bool wait(short events, std::chrono::nanoseconds timeout) const;
    /// Bounds every wait by `timer` (a request's); null lifts the bound.
    void limitWaits(RequestTimer* timer) { timer_ = timer; }
    /// Whether the server stopped.
    bool stopping() const { return listener_ == INVALID_SOCKET; }

protected:
    /// Reads what the connection has, up to `size` bytes: 0 at its end, negative on failure.
    virtual ssize_t receive(char* ptr, size_t size);
    /// Writes up to `size` bytes; negative on failure.
    virtual ssize_t send(const char* ptr, size_t size);
    /// Whether bytes already received wait below this stream (a TLS record's rest).
    virtual bool pending() const { return false; }

    const StreamTimeouts& timeouts() const { return timeouts_; }

private:
    socket_t socket_;
    StreamTimeouts timeouts_;
    const std::atomic<socket_t>& listener_;
    RequestTimer* timer_ = nullptr;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

} // namespace cardservice
