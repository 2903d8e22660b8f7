#pragma once

#include "cardservice/ConnectionReception.h"

#include <httplib.h>

#include <memory>
#include <utility>

namespace cardservice {

/// The library's server (`httplib::Server` or `httplib::SSLServer`) whose connections wait for
/// their request head in a `ConnectionReception` before a worker serves them with
/// `ConnectionLoop`, so that every request's line and header block is bounded in size before the
/// library's parser reads it whole (it reads a line, however long, before it checks its length),
/// and the request, head and body, in time; a "Range" header is dropped before any handler sees
/// it (no operation serves parts of a reply). The library's routing, body handling and replies
/// are its own.
template <class Base>
class BoundedServer final : public Base {
public:
    template <class... Arguments>
    explicit BoundedServer(Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...) {
        this->new_task_queue = [this] {
            reception_ = new ConnectionReception(
                limits_, [this](int socket, ConnectionReception::Clock::time_point accepted) {
                    return serve(socket, accepted);
                });
            return reception_;
        };
    }

    /// The workers, the time a request may take and how many workers slow ones may hold; before
    /// `listen`.
    void limitConnections(const ConnectionLimits& limits) {
        limits_ = limits;
        slowRequests_ = std::make_unique<SlowRequestQuota>(limits.slowWorkers);
    }

private:
    static constexpr bool kTls = std::is_base_of_v<httplib::SSLServer, Base>;

    /// Called by the library's accept loop, through the reception's `enqueue`.
    bool process_and_close_socket(socket_t socket) override {
        reception_->admit(socket, !kTls);
        return true;
    }

    ConnectionEnd serve(socket_t socket, ConnectionReception::Clock::time_point accepted) {
        const ConnectionSettings settings{
            this->svr_sock_,
            this->keep_alive_max_count_,
            std::chrono::seconds(this->keep_alive_timeout_sec_),
            StreamTimeouts{std::chrono::seconds(this->read_timeout_sec_) +
                               std::chrono::microseconds(this->read_timeout_usec_),
                           std::chrono::seconds(this->write_timeout_sec_) +
                               std::chrono::microseconds(this->write_timeout_usec_)},
            limits_.times,
            *slowRequests_};
        const RequestProcessor process = [this](httplib::Stream& stream, bool closeConnection,
                                                bool& connectionClosed, SSL* ssl) {
            return this->process_request(stream, closeConnection, connectionClosed,
                                         [ssl](httplib::Request& request) {
                                             request.ssl = ssl;
                                             request.ranges.clear();
                                             request.headers.erase("Range");
                                         });
        };
        if constexpr (kTls) {
            return serveTlsConnection(socket, this->ssl_context(), accepted, settings, process);
        } else {
            return servePlainConnection(socket, accepted, settings, process);
        }
    }

    ConnectionLimits limits_{
        {std::chrono::seconds(1), std::chrono::seconds(10), 64 * 1024}, 64, 0, std::chrono::seconds(2)};
    std::unique_ptr<SlowRequestQuota> slowRequests_ = std::make_unique<SlowRequestQuota>(0);
    ConnectionReception* reception_ = nullptr; // owned by the library while it listens
};

} // namespace cardservice
