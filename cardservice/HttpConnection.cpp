#include "cardservice/HttpConnection.h"

#include "cardservice/Refusal.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <cstdint>
#include <memory>

namespace cardservice {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using error_code = boost::system::error_code;

/// Room for a whole head and the first bytes of what follows it.
constexpr std::size_t kBufferSlack = 8 * 1024;

template <class Body>
HttpRequest headOf(const http::request<Body>& message) {
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message) {
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    return request;
}

/// Why a head the parser did not accept is refused; `requestLine`: the parser read that line.
Refusal refusalOfHead(const error_code& error, bool requestLine) {
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return requestLine ? Refusal::LargeHead : Refusal::LongRequestLine;
    }
    if (error == http::error::body_limit) {
        return Refusal::TooLarge;
    }
    if (error == http::error::bad_content_length || error == http::error::bad_transfer_encoding) {
        return Refusal::Framing;
    }
    return Refusal::MalformedHead;
}

template <class Stream>
class Connection final : public ConnectionTable::Member,
                         public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(Stream stream, ServerShared& server)
        : stream_(std::move(stream))
        , server_(server)
        , timer_(socket().get_executor())
        , buffer_(server.limits.head + kBufferSlack) {}
    ~Connection() { server_.table.leave(*this); }

    void start() {
        if (!server_.table.admit(*this)) {
            abort();
            return;
        }
        error_code ignored;
        socket().set_option(tcp::no_delay(true), ignored);
        awaitRequest();
        if constexpr (kTls) {
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = shared()](const error_code& error) {
                                        if (error) {
                                            self->close();
                                        } else {
                                            self->readHead();
                                        }
                                    });
        } else {
            readHead();
        }
    }

    void evict() override { close(); }

private:
    static constexpr bool kTls = !std::is_same_v<Stream, tcp::socket>;

    std::shared_ptr<Connection> shared() { return this->shared_from_this(); }
    tcp::socket& socket() { return beast::get_lowest_layer(stream_); }

    /// Ends the current wait at `deadline`: what is pending is cancelled and `timedOut_` set.
    void arm(Clock::time_point deadline) {
        timedOut_ = false;
        const std::uint64_t generation = ++generation_;
        timer_.expires_at(deadline);
        timer_.async_wait([self = shared(), generation](const error_code& error) {
            if (!error && generation == self->generation_) {
                self->timedOut_ = true;
                error_code ignored;
                self->socket().cancel(ignored);
            }
        });
    }

    void disarm() {
        ++generation_;
        timer_.cancel();
    }

    /// Starts the time of the next request; the connection is idle until its head arrives.
    void awaitRequest() {
        head_.emplace();
        head_->header_limit(static_cast<std::uint32_t>(server_.limits.head));
        head_->body_limit(server_.limits.body);
        whole_.reset();
        request_ = {};
        server_.table.idle(*this);
        arm(Clock::now() + server_.limits.request);
    }

    void readHead() {
        http::async_read_header(
            stream_, buffer_, *head_,
            [self = shared()](const error_code& error, std::size_t) { self->headRead(error); });
    }

    void headRead(const error_code& error) {
        server_.table.busy(*this);
        if (error) {
            headFailed(error);
            return;
        }
        request_ = headOf(head_->get());
        // A coding other than chunked leaves the body's end to guesswork.
        if (head_->get().count(http::field::transfer_encoding) != 0 && !head_->chunked()) {
            refuse(Refusal::Framing);
            return;
        }
        asio::post(server_.workers, [self = shared(), head = request_] {
            auto refusal = self->server_.handlers.judgeHead(head);
            asio::post(self->socket().get_executor(),
                       [self, refusal = std::move(refusal)]() mutable { self->judged(std::move(refusal)); });
        });
    }

    void headFailed(const error_code& error) {
        const bool started = buffer_.size() > 0 || head_->got_some();
        if (timedOut_) {
            if (started) {
                refuse(Refusal::TimedOut);
            } else {
                close(); // silent throughout: nobody to answer
            }
        } else if (!started || error == http::error::end_of_stream ||
                   error == asio::error::operation_aborted) {
            close();
        } else {
            request_ = headOf(head_->get());
            refuse(refusalOfHead(error, !request_.method.empty()));
        }
    }

    void judged(std::optional<HttpReply> refusal) {
        if (!socket().is_open()) {
            return;
        }
        if (timedOut_) {
            refuse(Refusal::TimedOut);
            return;
        }
        if (refusal) {
            // Its body, if it has one, is never read: the connection ends after the answer.
            const bool carriesBody = head_->chunked() || head_->content_length().value_or(0) > 0;
            send(std::move(*refusal), head_->get().version(), head_->get().keep_alive() && !carriesBody);
            return;
        }
        whole_.emplace(std::move(*head_));
        whole_->body_limit(server_.limits.body);
        if (beast::iequals(whole_->get()[http::field::expect], "100-continue")) {
            auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                              whole_->get().version());
            http::async_write(stream_, *proceed,
                              [self = shared(), proceed](const error_code& error, std::size_t) {
                                  if (error) {
                                      self->close();
                                  } else {
                                      self->readBody();
                                  }
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *whole_,
                         [self = shared()](const error_code& error, std::size_t) { self->bodyRead(error); });
    }

    void bodyRead(const error_code& error) {
        if (timedOut_) {
            refuse(Refusal::TimedOut);
            return;
        }
        if (error == asio::error::operation_aborted) {
            close();
            return;
        }
        if (error) {
            refuse(error == http::error::body_limit ? Refusal::TooLarge : Refusal::MalformedBody);
            return;
        }
        disarm();
        request_.body = std::move(whole_->get().body());
        asio::post(server_.workers, [self = shared(), request = std::move(request_)] {
            auto reply = self->server_.handlers.answer(request);
            asio::post(self->socket().get_executor(),
                       [self, reply = std::move(reply)]() mutable { self->answered(std::move(reply)); });
        });
    }

    void answered(HttpReply reply) {
        if (!socket().is_open()) {
            return;
        }
        if (reply.drop) {
            abort();
            return;
        }
        send(std::move(reply), whole_->get().version(), whole_->get().keep_alive());
    }

    /// Refuses the request; a refusal after its head was read is told to the service.
    void refuse(Refusal refusal) {
        if (!request_.method.empty() && refusal != Refusal::MalformedHead) {
            server_.handlers.refused(request_, statusOf(refusal));
        }
        send(refusalReply(refusal), 11, false);
    }

    void send(HttpReply reply, unsigned version, bool keepAlive) {
        response_ = {};
        response_.version(version);
        response_.result(static_cast<unsigned>(reply.status));
        for (auto& [name, value] : reply.headers) {
            response_.set(name, value);
        }
        if (!reply.body.empty()) {
            response_.set(http::field::content_type, reply.contentType);
            response_.body() = std::move(reply.body);
        }
        response_.keep_alive(keepAlive);
        response_.prepare_payload();
        arm(Clock::now() + server_.limits.write);
        http::async_write(stream_, response_,
                          [self = shared(), keepAlive](const error_code& error, std::size_t) {
                              if (error) {
                                  self->close();
                              } else if (keepAlive) {
                                  self->awaitRequest();
                                  self->readHead();
                              } else {
                                  self->linger();
                              }
                          });
    }

    /// Ends the connection after its last reply: the client's further bytes are read and dropped
    /// until it closes too, or the linger's time or bytes run out.
    void linger() {
        error_code ignored;
        socket().shutdown(tcp::socket::shutdown_send, ignored);
        lingered_ = 0;
        arm(Clock::now() + server_.limits.linger);
        drain();
    }

    void drain() {
        buffer_.clear();
        socket().async_read_some(
            buffer_.prepare(kBufferSlack), [self = shared()](const error_code& error, std::size_t read) {
                self->lingered_ += read;
                if (error || self->timedOut_ || self->lingered_ > self->server_.limits.lingerBytes) {
                    self->close();
                } else {
                    self->drain();
                }
            });
    }

    /// Closes the connection at once, resetting it: the client gets no reply at all.
    void abort() {
        error_code ignored;
        socket().set_option(asio::socket_base::linger(true, 0), ignored);
        close();
    }

    void close() {
        server_.table.leave(*this);
        disarm();
        error_code ignored;
        socket().close(ignored);
    }

    Stream stream_;
    ServerShared& server_;
    asio::steady_timer timer_;
    std::uint64_t generation_ = 0;
    bool timedOut_ = false;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> head_;
    std::optional<http::request_parser<http::string_body>> whole_;
    /// The request being served: its head, then its body.
    HttpRequest request_;
    http::response<http::string_body> response_;
    std::size_t lingered_ = 0;
};

} // namespace

void serveConnection(tcp::socket socket, ServerShared& server) {
    if (server.tls) {
        using TlsStream = asio::ssl::stream<tcp::socket>;
        std::make_shared<Connection<TlsStream>>(TlsStream(std::move(socket), *server.tls), server)->start();
    } else {
        std::make_shared<Connection<tcp::socket>>(std::move(socket), server)->start();
    }
}

} // namespace cardservice
