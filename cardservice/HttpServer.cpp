#include "cardservice/HttpServer.h"

#include "cardservice/HttpConnection.h"
#include "cardservice/SelfSignedCertificate.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <openssl/ssl.h>
#include <sys/resource.h>

#include <algorithm>
#include <optional>
#include <thread>

namespace cardservice {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

/// TLS 1.2 with forward secrecy and an AEAD cipher only (TLS 1.3 has nothing else).
constexpr const char* kTls12Ciphers = "ECDHE+AESGCM:ECDHE+CHACHA20";
/// Descriptors kept for everything but connections (the log, the settings, the loop's own).
constexpr rlim_t kSpareDescriptors = 64;
/// How soon an accept that failed (out of descriptors) or found no room is tried again.
constexpr auto kAcceptRetry = std::chrono::milliseconds(10);
/// Connections taken from the backlog at a turn of the loop. Each readable connection has a turn
/// of its own: with one accept a turn, a crowd sending without pause would leave new connections
/// waiting in the backlog.
constexpr int kAcceptBatch = 256;

/// The connections that fit in the process's open-file limit, at most `wanted`.
std::size_t connectionCapacity(std::size_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return wanted;
    }
    // A small limit keeps half its descriptors for everything but connections.
    return std::min<std::size_t>(wanted, limit.rlim_cur > 2 * kSpareDescriptors
                                             ? limit.rlim_cur - kSpareDescriptors
                                             : std::max<std::size_t>(limit.rlim_cur / 2, 1));
}

bool configureTls(asio::ssl::context& context, const SelfSignedCertificate& certificate) {
    SSL_CTX* native = context.native_handle();
    return SSL_CTX_use_certificate(native, certificate.certificate()) == 1 &&
           SSL_CTX_use_PrivateKey(native, certificate.privateKey()) == 1 &&
           SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION) == 1 &&
           SSL_CTX_set_cipher_list(native, kTls12Ciphers) == 1;
}

} // namespace

struct HttpServer::State {
    State(const HttpLimits& limits, HttpHandlers handlers)
        : shared(limits, std::move(handlers), connectionCapacity(limits.connections)) {}

    void accept() {
        // While every place is kept or its head judged, new connections wait, in the backlog or
        // taken, until one may give way: none pushes out a head being judged.
        if (shared.table.room() == 0) {
            acceptLater();
            return;
        }
        if (taken) {
            serveConnection(std::move(*taken), shared);
            taken.reset();
        }
        acceptor.async_accept([this](const error_code& error, tcp::socket socket) {
            if (!acceptor.is_open()) {
                return;
            }
            if (error == asio::error::connection_aborted) {
                // The client gave up before it was taken: nothing to make room for.
                accept();
                return;
            }
            if (error) {
                // Out of descriptors, most likely: a connection that may give way makes room.
                shared.table.evictOldest();
                acceptLater();
                return;
            }
            // Taken in after what this turn of the loop brought: a head that has come is read
            // before connections that came after it may push its connection out.
            asio::post(loop, [this, socket = std::move(socket)]() mutable { takeIn(std::move(socket)); });
        });
    }

    void takeIn(tcp::socket socket) {
        if (!acceptor.is_open()) {
            return;
        }
        if (shared.table.room() == 0) {
            taken.emplace(std::move(socket));
            acceptLater();
            return;
        }
        serveConnection(std::move(socket), shared);
        acceptWaiting();
        accept();
    }

    void acceptLater() {
        retry.expires_after(kAcceptRetry);
        retry.async_wait([this](const error_code& waited) {
            if (!waited) {
                accept();
            }
        });
    }

    /// Takes what else waits in the backlog, up to a batch; an error is left to the next accept.
    /// A batch takes only the room there was before it (the one just taken is the newest that
    /// may give way), so that none of it gives way to the rest before its head could be read.
    void acceptWaiting() {
        const auto batch = std::min(static_cast<std::size_t>(kAcceptBatch), shared.table.room());
        for (std::size_t taken = 1; taken < batch; ++taken) {
            error_code failed;
            tcp::socket socket = acceptor.accept(failed);
            if (failed) {
                return;
            }
            serveConnection(std::move(socket), shared);
        }
    }

    ServerShared shared; // outlives the loop, whose pending work holds connections
    asio::io_context loop{1};
    tcp::acceptor acceptor{loop};
    asio::steady_timer retry{loop};
    /// A connection accepted when it had no room, until it has.
    std::optional<tcp::socket> taken;
    std::thread thread;
};

std::unique_ptr<HttpServer> HttpServer::start(int port, const SelfSignedCertificate* certificate,
                                              const HttpLimits& limits, HttpHandlers handlers,
                                              std::string& error) {
    auto state = std::make_unique<State>(limits, std::move(handlers));
    if (certificate) {
        state->shared.tls.emplace(asio::ssl::context::tls_server);
        if (!configureTls(*state->shared.tls, *certificate)) {
            error = "TLS could not be set up";
            return nullptr;
        }
    }
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
    error_code failed;
    state->acceptor.open(endpoint.protocol(), failed);
    // Address reuse lets a restart take its port back at once (no port sharing: a second
    // service on the same port would split the requests silently).
    if (!failed) {
        state->acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
    }
    if (!failed) {
        state->acceptor.bind(endpoint, failed);
    }
    if (!failed) {
        state->acceptor.listen(asio::socket_base::max_listen_connections, failed);
    }
    if (!failed) {
        state->acceptor.non_blocking(true, failed); // an empty backlog ends a batch, never blocks
    }
    if (failed) {
        error = "Could not listen on 127.0.0.1" + (port > 0 ? ":" + std::to_string(port) : "");
        return nullptr;
    }
    const int bound = state->acceptor.local_endpoint().port();
    state->accept();
    state->thread = std::thread([loop = &state->loop] { loop->run(); });
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(state), bound));
}

HttpServer::HttpServer(std::unique_ptr<State> state, int port)
    : state_(std::move(state))
    , port_(port) {}

HttpServer::~HttpServer() {
    asio::post(state_->loop, [state = state_.get()] {
        error_code ignored;
        state->acceptor.close(ignored);
        state->loop.stop();
    });
    state_->thread.join();
    // Judgements and handlers still running post to the stopped loop, which drops what they post
    // (and their connections) when it goes; handlers not started are dropped unrun.
    state_->shared.judges.join();
    state_->shared.workers.join();
}

} // namespace cardservice
