#pragma once

#include "cardservice/Refusal.h"
#include "cardservice/RequestTimer.h"
#include "cardservice/SocketStream.h"

#include <httplib.h>

#include <cstddef>
#include <optional>

namespace cardservice {

/// One request's view of its connection that bounds the lines the HTTP parser reads: the request
/// line, every header line, the header block as a whole, and a chunked body's size lines. The
/// library reads a line whole before it checks its length, so the bound has to sit below it: past
/// a limit, reads fail (the parser stops at once) and so do the parser's own writes, leaving the
/// refusal to the caller. A line is what the parser reads a byte at a time; body data comes in
/// larger reads. A header line that continues the one before (folding) is refused. The request
/// as a whole, head and body, is bounded in time by the connection's `RequestTimer` until the
/// reply starts.
class HeadLimitedStream : public httplib::Stream {
public:
    /// The longest line, its line end included; the library's own URI and header limits are 8192.
    static constexpr std::size_t kLineLimit = 8 * 1024;
    /// The longest header block: the request line, the headers and the blank line that ends them.
    static constexpr std::size_t kHeadLimit = 64 * 1024;

    /// Reads `connection` with its waits bounded by `timer` until the reply starts.
    HeadLimitedStream(SocketStream& connection, RequestTimer& timer);
    ~HeadLimitedStream() override;
    HeadLimitedStream(const HeadLimitedStream&) = delete;
    HeadLimitedStream& operator=(const HeadLimitedStream&) = delete;

    /// Why the request is refused once a limit was passed or its time ran out; nothing before.
    std::optional<Refusal> refusal() const { return refusal_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    /// Counts one byte read as part of a line; false when that passes a limit.
    bool count(char byte);

    SocketStream& connection_;
    RequestTimer& timer_;
    bool inHead_ = true;
    bool onRequestLine_ = true;
    std::size_t headBytes_ = 0;
    std::size_t lineBytes_ = 0;
    char previous_ = '\0';
    std::optional<Refusal> refusal_;
};

} // namespace cardservice
