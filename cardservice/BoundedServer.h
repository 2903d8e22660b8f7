#pragma once

#include "cardservice/ConnectionLoop.h"

#include <httplib.h>

#include <memory>

namespace cardservice {

/// The library's server (`httplib::Server` or `httplib::SSLServer`) with each connection served
/// by `ConnectionLoop`, so that every request's line and header block is bounded in size before
/// the library's parser reads it whole (it reads a line, however long, before it checks its
/// length), and in time; a "Range" header is dropped before any handler sees it (no operation
/// serves parts of a reply). The library's routing, body handling and replies are its own.
template <class Base>
class BoundedServer final : public Base {
public:
    using Base::Base;

    /// The time a head may take and how many workers slow heads may hold; before `listen`.
    void limitHeads(HeadTimes times, std::size_t slowHeadWorkers) {
        headTimes_ = times;
        slowHeads_ = std::make_unique<SlowHeadQuota>(slowHeadWorkers);
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        const ConnectionSettings settings{
            this->svr_sock_,
            this->keep_alive_max_count_,
            std::chrono::seconds(this->keep_alive_timeout_sec_),
            StreamTimeouts{std::chrono::seconds(this->read_timeout_sec_) +
                               std::chrono::microseconds(this->read_timeout_usec_),
                           std::chrono::seconds(this->write_timeout_sec_) +
                               std::chrono::microseconds(this->write_timeout_usec_)},
            headTimes_,
            *slowHeads_};
        const RequestProcessor process = [this](httplib::Stream& stream, bool closeConnection,
                                                bool& connectionClosed, SSL* ssl) {
            return this->process_request(stream, closeConnection, connectionClosed,
                                         [ssl](httplib::Request& request) {
                                             request.ssl = ssl;
                                             request.ranges.clear();
                                             request.headers.erase("Range");
                                         });
        };
        if constexpr (std::is_base_of_v<httplib::SSLServer, Base>) {
            return serveTlsConnection(socket, this->ssl_context(), settings, process);
        } else {
            return servePlainConnection(socket, settings, process);
        }
    }

    HeadTimes headTimes_{std::chrono::seconds(1), std::chrono::seconds(10)};
    std::unique_ptr<SlowHeadQuota> slowHeads_ = std::make_unique<SlowHeadQuota>(0);
};

} // namespace cardservice
