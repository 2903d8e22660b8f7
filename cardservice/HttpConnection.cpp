#include "cardservice/HttpConnection.h"

#include "cardservice/Refusal.h"
#include "cardservice/RequestParser.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http.hpp>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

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
        , stallTimer_(socket().get_executor())
        , buffer_(server.limits.head + kBufferSlack) {
        server_.trim.made();
    }
    ~Connection() {
        // Closed before, unless the server is going: its place goes to no request waiting.
        server_.table.drop(*this);
        server_.trim.gone();
    }

    void start() {
        // Admitted, it may give way until a head with a token is judged: fresh until its head is
        // read.
        if (!server_.table.admit(*this)) {
            abort();
            return;
        }
        error_code ignored;
        socket().set_option(tcp::no_delay(true), ignored);
        awaitRequest(ConnectionTable::Turn::Fresh);
        if constexpr (kTls) {
            awaitHello();
        } else {
            awaitFirstBytes();
        }
    }

    void evict() override { close(); }

    bool bodyHasBegun() override {
        error_code ignored;
        return buffer_.size() > 0 || socket().available(ignored) > 0;
    }

    bool hasSpoken() override {
        error_code ignored;
        return helloCame_ || buffer_.size() > 0 || (parser_ && parser_->got_some()) ||
               socket().available(ignored) > 0;
    }

    // A read parses what the buffer holds as it begins and when its bytes come, and hands the head
    // or the request over only when its completion runs, after the turn. Until the wait for a new
    // connection's first bytes ends, they are in its socket.
    bool headHasCome() override {
        if (parser_ && parser_->is_header_done()) {
            return true;
        }
        // The parser takes nothing of a head until it is whole: what has come is in the buffer, and
        // what follows it in the socket (ciphered over TLS), peeked.
        std::string unread(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        error_code ignored;
        if (const std::size_t waiting = kTls ? 0 : socket().available(ignored); waiting > 0) {
            const std::size_t before = unread.size();
            unread.resize(before + std::min(waiting, server_.limits.head));
            unread.resize(before +
                          socket().receive(asio::buffer(unread.data() + before, unread.size() - before),
                                           tcp::socket::message_peek, ignored));
        }
        return unread.find("\r\n\r\n") != std::string::npos;
    }
    bool bodyHasCome() override { return parser_ && parser_->is_done(); }

    /// Serves the request read whole: its handler runs on a worker in its lane's turn, and its
    /// reply is sent.
    void carryOut() override {
        if (awaitingPlace_) {
            awaitingPlace_ = false;
            disarm();
            error_code ignored;
            socket().cancel(ignored); // the watch on its client
        }
        server_.workers.post(lane_, [self = shared()] {
            auto reply = self->server_.handlers.answer(self->request());
            asio::post(self->socket().get_executor(),
                       [self, reply = std::move(reply)]() mutable { self->answered(std::move(reply)); });
        });
    }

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

    /// Starts the time of the next request; the connection may give way in `turn` until its head
    /// is judged. What the last request and its reply held goes.
    void awaitRequest(ConnectionTable::Turn turn = ConnectionTable::Turn::Early) {
        parser_.emplace(server_.limits.head, server_.limits.fields);
        response_ = {};
        buffer_.shrink_to_fit(); // keeps what the client sent ahead
        server_.table.yielding(*this, turn);
        arm(Clock::now() + server_.limits.request);
    }

    /// Reads a head once its first bytes have come. They go from the socket to the buffer at once:
    /// a read of the loop's would take them from the socket before its completion runs, and
    /// meanwhile a connection taken in later in the same turn could push this one out as one that
    /// had sent nothing. With `ownTime`, the request's time starts with its first bytes: a
    /// kept-alive connection's wait for its next request has a time of its own, and a request that
    /// came as it ran out would be refused as late.
    void awaitFirstBytes(bool ownTime = false) {
        if (takeWhatCame()) {
            readHead();
            return;
        }
        socket().async_wait(tcp::socket::wait_read, [self = shared(), ownTime](const error_code& error) {
            if (error) {
                self->headFailed(error);
                return;
            }
            if (ownTime) {
                self->arm(Clock::now() + self->server_.limits.request);
            }
            self->takeWhatCame();
            self->readHead();
        });
    }

    /// Starts the TLS handshake once the client's hello has begun to come. The handshake's read
    /// takes it from the socket before its completion runs, as a head's read would: from then on the
    /// connection counts as one that has spoken.
    void awaitHello() {
        error_code ignored;
        if (socket().available(ignored) > 0) {
            handshake();
            return;
        }
        socket().async_wait(tcp::socket::wait_read, [self = shared()](const error_code& error) {
            if (error) {
                self->close(); // silent throughout: nobody to answer
            } else {
                self->handshake();
            }
        });
    }

    void handshake() {
        helloCame_ = true;
        stream_.async_handshake(asio::ssl::stream_base::server, [self = shared()](const error_code& error) {
            if (error) {
                self->close();
            } else {
                self->readHead();
            }
        });
    }

    /// Moves what the socket holds to the buffer, as much as fits; whether the buffer holds
    /// something.
    bool takeWhatCame() {
        error_code ignored;
        const std::size_t ready = std::min(socket().available(ignored), buffer_.max_size() - buffer_.size());
        if (ready > 0) {
            buffer_.commit(socket().read_some(buffer_.prepare(ready), ignored));
        }
        return buffer_.size() > 0;
    }

    void readHead() {
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared()](const error_code& error, std::size_t) { self->headRead(error); });
    }

    /// The request as read so far; the thread that judges or answers it has it
    /// alone meanwhile.
    const HttpRequest& request() const { return parser_->request(); }

    void headRead(const error_code& error) {
        if (error) {
            headFailed(error);
            return;
        }
        // It may carry a token: others give way first while it is judged.
        server_.table.yielding(*this, ConnectionTable::Turn::Late);
        asio::post(server_.judges, [self = shared()] {
            auto judgement = self->server_.handlers.judgeHead(self->request());
            asio::post(self->socket().get_executor(), [self, judgement = std::move(judgement)]() mutable {
                self->judged(std::move(judgement));
            });
        });
    }

    void headFailed(const error_code& error) {
        const bool started = buffer_.size() > 0 || parser_->got_some();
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
            refuse(refusalOfHead(error, !request().method.empty()));
        }
    }

    void judged(HeadJudgement judgement) {
        if (!socket().is_open()) {
            return;
        }
        if (timedOut_) {
            refuse(Refusal::TimedOut);
            return;
        }
        if (judgement.refusal) {
            server_.table.yielding(*this);
            // Its body, if it has one, is never read: the connection ends after the answer.
            const bool carriesBody = parser_->chunked() || parser_->content_length().value_or(0) > 0;
            send(std::move(*judgement.refusal), parser_->version(), parser_->keep_alive() && !carriesBody);
            return;
        }
        if (!parser_->limitBody(judgement.bodyLimit)) {
            refuse(Refusal::TooLarge);
            return;
        }
        // Its handler waits in its holder's lane; without a token, in its connection's own.
        lane_ = judgement.tokened ? holderOf(judgement.keeper)
                                  : "connection " + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        if (judgement.tokened) {
            server_.table.keep(*this, judgement.keeper);
        } else {
            server_.table.yielding(*this, ConnectionTable::Turn::Body);
        }
        buffer_.shrink_to_fit(); // the head's room, while the body comes
        if (beast::iequals(request().header("Expect"), "100-continue")) {
            auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                              parser_->version());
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
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared()](const error_code& error, std::size_t) { self->bodyRead(error); });
    }

    void bodyRead(const error_code& error) {
        if (!socket().is_open()) {
            return; // closed to make room as its last bytes came: nothing was done with it
        }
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
        // Read whole: served and answered without giving way, in one of its token's places or,
        // past them, one of the share. While the share is full it waits for a place, giving way
        // meanwhile, and is carried out once it has one: a reply is never lost after its handler.
        if (server_.table.serve(*this)) {
            carryOut();
        } else {
            awaitPlace();
        }
    }

    /// Holds the connection while its request waits for a place: carried out once it has one, only
    /// while its client can still be answered. Refused unrun once the wait's limit passes, closed
    /// unrun as soon as its client goes.
    void awaitPlace() {
        awaitingPlace_ = true;
        arm(Clock::now() + server_.limits.placeWait);
        watchClient();
    }

    /// Waits for the client's next sign: bytes (a request sent ahead, kept for later) or its close.
    /// Nothing is read meanwhile: only whether it has gone is asked.
    void watchClient() {
        if (clientGone()) {
            close();
            return;
        }
        socket().async_wait(tcp::socket::wait_read, [self = shared()](const error_code&) {
            if (!self->awaitingPlace_) {
                return; // carried out or closed meanwhile
            }
            if (self->timedOut_) {
                self->awaitingPlace_ = false;
                self->refuse(Refusal::Busy);
                return;
            }
            self->watchClient();
        });
    }

    /// Whether the client has closed its side or reset the connection, whatever it sent before.
    bool clientGone() {
        pollfd state{.fd = socket().native_handle(), .events = POLLRDHUP, .revents = 0};
        return ::poll(&state, 1, 0) != 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    void answered(HttpReply reply) {
        if (!socket().is_open()) {
            return;
        }
        if (reply.drop) {
            abort();
            return;
        }
        send(std::move(reply), parser_->version(), parser_->keep_alive());
    }

    /// Refuses the request; a refusal after its head was read is told to the service. The
    /// connection may give way from now on.
    void refuse(Refusal refusal) {
        if (!request().method.empty() && refusal != Refusal::MalformedHead) {
            server_.handlers.refused(request(), statusOf(refusal));
        }
        server_.table.yielding(*this);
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
        serializer_.emplace(response_);
        watchProgress();
        writeSome(keepAlive);
    }

    /// Writes the reply a part at a time, each part its client took counting as progress.
    void writeSome(bool keepAlive) {
        http::async_write_some(stream_, *serializer_,
                               [self = shared(), keepAlive](const error_code& error, std::size_t) {
                                   if (error) {
                                       self->close();
                                   } else if (!self->serializer_->is_done()) {
                                       self->server_.table.resumed(*self);
                                       self->watchProgress();
                                       self->writeSome(keepAlive);
                                   } else {
                                       self->written(keepAlive);
                                   }
                               });
    }

    /// A reply that makes no progress for the stall limit may give way, until it makes some.
    void watchProgress() {
        const std::uint64_t generation = ++stallGeneration_;
        stallTimer_.expires_after(server_.limits.stall);
        stallTimer_.async_wait([self = shared(), generation](const error_code& error) {
            if (!error && generation == self->stallGeneration_) {
                self->server_.table.stalled(*self);
            }
        });
    }

    void written(bool keepAlive) {
        ++stallGeneration_;
        stallTimer_.cancel();
        serializer_.reset();
        if (keepAlive) {
            awaitRequest();
            if constexpr (kTls) {
                readHead(); // its stream may hold the next request's records already
            } else {
                awaitFirstBytes(true);
            }
        } else {
            linger();
        }
    }

    /// Ends the connection after its last reply: the client's further bytes are read and dropped
    /// until it closes too, or the linger's time or bytes run out. It keeps nothing of its request
    /// meanwhile, and may give way.
    void linger() {
        error_code ignored;
        socket().shutdown(tcp::socket::shutdown_send, ignored);
        parser_.reset();
        response_ = {};
        buffer_.clear();
        buffer_.shrink_to_fit();
        server_.table.yielding(*this);
        lingered_ = 0;
        arm(Clock::now() + server_.limits.linger);
        drain();
    }

    void drain() {
        socket().async_read_some(
            asio::buffer(server_.discarded), [self = shared()](const error_code& error, std::size_t read) {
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
        awaitingPlace_ = false;
        server_.table.leave(*this);
        disarm();
        stallTimer_.cancel();
        error_code ignored;
        socket().close(ignored);
    }

    Stream stream_;
    ServerShared& server_;
    asio::steady_timer timer_;
    std::uint64_t generation_ = 0;
    asio::steady_timer stallTimer_;
    std::uint64_t stallGeneration_ = 0;
    bool timedOut_ = false;
    /// Its TLS handshake began on the client's first bytes.
    bool helloCame_ = false;
    /// Its request, read whole, waits for a place.
    bool awaitingPlace_ = false;
    /// The workers' lane its request's handler waits in, known once its head is judged.
    std::string lane_;
    beast::flat_buffer buffer_;
    /// The request being read and served.
    std::optional<RequestParser> parser_;
    http::response<http::string_body> response_;
    /// The reply being written.
    std::optional<http::response_serializer<http::string_body>> serializer_;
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
