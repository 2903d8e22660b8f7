/*
 * Wraps one `SocketStream` for a single request. The constructor ties the connection's waits to
 * the `RequestTimer` and the destructor unties them. `read` passes bytes through, reports them to
 * the timer and, while the head or a byte-at-a-time line is read, checks every byte in `count`.
 * `write` ends the timer when the reply begins. Once `refusal_` is set, every read and write
 * fails.
 */
#include "cardservice/HeadLimitedStream.h"

#include <string_view>

namespace cardservice {

HeadLimitedStream::HeadLimitedStream(SocketStream& connection, RequestTimer& timer)
    : connection_(connection)
    , timer_(timer) {
    connection_.limitWaits(&timer_);
}

HeadLimitedStream::~HeadLimitedStream() {
    connection_.limitWaits(nullptr);
}

bool HeadLimitedStream::is_readable() const {
    return !refusal_ && connection_.is_readable();
}

bool HeadLimitedStream::is_writable() const {
    return !refusal_ && connection_.is_writable();
}

ssize_t HeadLimitedStream::read(char* ptr, size_t size) {
    if (refusal_) {
        return -1;
    }
    const ssize_t received = connection_.read(ptr, size);
    // A failed or empty read counts as a timeout only when the timer has expired; otherwise it is
    // the connection's own failure and no refusal is set.
    if (received <= 0) {
        if (timer_.expired()) {
            refusal_ = Refusal::TimedOut;
        }
        return received;
    }
    timer_.delivered(static_cast<std::size_t>(received));
    // Past the head, one-byte reads are chunk size lines and are counted; larger reads are body
    // data.
    if (!inHead_ && size > 1) {
        lineBytes_ = 0; // body data: the next line starts after it
        return received;
    }
    for (ssize_t i = 0; i < received; ++i) {
        if (!count(ptr[i])) {
            return -1;
        }
    }
    return received;
}

bool HeadLimitedStream::count(char byte) {
    ++lineBytes_;
    if (inHead_) {
        ++headBytes_;
    }
    // With the limits shown, the 8193rd byte of the request line gives `LongRequestLine`. The
    // 65537th byte of the head gives `LargeHead`. An overlong line after the head gives
    // `LongChunkLine`.
    if (lineBytes_ > kLineLimit || (inHead_ && headBytes_ > kHeadLimit)) {
        refusal_ = !inHead_                                    ? Refusal::LongChunkLine
                   : onRequestLine_ && lineBytes_ > kLineLimit ? Refusal::LongRequestLine
                                                               : Refusal::LargeHead;
        return false;
    }
    // A header line starting with a space or tab continues the previous one.
    if (inHead_ && !onRequestLine_ && lineBytes_ == 1 && (byte == ' ' || byte == '\t')) {
        refusal_ = Refusal::FoldedHeader;
        return false;
    }
    if (byte == '\n') {
        // A line of just "\n" or "\r\n" ends the head. A blank first line does not end it; it only
        // moves parsing past the request line.
        const bool blank = lineBytes_ == 1 || (lineBytes_ == 2 && previous_ == '\r');
        if (blank && !onRequestLine_) {
            inHead_ = false;
        }
        onRequestLine_ = false;
        lineBytes_ = 0;
    }
    previous_ = byte;
    return true;
}

ssize_t HeadLimitedStream::write(const char* ptr, size_t size) {
    if (refusal_) {
        return -1;
    }
    // The reply starts once the request has been read: its time ends. An interim "100 Continue"
    // comes before the body, whose time still runs.
    if (!std::string_view(ptr, size).starts_with("HTTP/1.1 1")) {
        // Without untying the waits, the reply's writes would still be cut off by the request's
        // time.
        timer_.finish();
        connection_.limitWaits(nullptr);
    }
    return connection_.write(ptr, size);
}

void HeadLimitedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    connection_.get_remote_ip_and_port(ip, port);
}

void HeadLimitedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    connection_.get_local_ip_and_port(ip, port);
}

socket_t HeadLimitedStream::socket() const {
    return connection_.socket();
}

} // namespace cardservice
