#include "cardservice/HeadLimitedStream.h"

namespace cardservice {

HeadLimitedStream::HeadLimitedStream(SocketStream& connection, HeadTimer& timer)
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
    if (received <= 0) {
        if (inHead_ && timer_.expired()) {
            refusal_ = 408;
        }
        return received;
    }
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
    if (lineBytes_ > kLineLimit || (inHead_ && headBytes_ > kHeadLimit)) {
        refusal_ = !inHead_ ? 400 : onRequestLine_ && lineBytes_ > kLineLimit ? 414 : 431;
        return false;
    }
    if (byte == '\n') {
        const bool blank = lineBytes_ == 1 || (lineBytes_ == 2 && previous_ == '\r');
        if (blank && !onRequestLine_) {
            inHead_ = false;
            timer_.finish();
            connection_.limitWaits(nullptr);
        }
        onRequestLine_ = false;
        lineBytes_ = 0;
    }
    previous_ = byte;
    return true;
}

ssize_t HeadLimitedStream::write(const char* ptr, size_t size) {
    return refusal_ ? -1 : connection_.write(ptr, size);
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
