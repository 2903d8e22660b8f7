// Connections the loop takes in during one turn, as it takes a batch from the backlog: one whose
// request had come before it was taken in, or came after, outlasts one that sent nothing, though the
// loop has not yet run the completion of its read or wait (or, over TLS, of its handshake's read) when
// a later one needs its place, though that turn outlasts the grace a head has to come in, and though
// every other connection is just made. The test is the loop: it takes
// the connections in itself, then runs what they queued. Real sockets on loopback.

#include "RawConnection.h"
#include "cardservice/ConnectionTable.h"
#include "cardservice/HttpConnection.h"
#include "cardservice/SelfSignedCertificate.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

namespace cardservice::testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr std::string_view kRequest = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                      "Content-Length: 2\r\n\r\n{}";

/// A client sending the request as it connects, or over plain HTTP when told (`send`). Over TLS
/// (`tls` not null) what it sends as it connects is its hello, and the rest follows once the service
/// answers it, on a thread of its own.
class Requester {
public:
    Requester(int port, SSL_CTX* tls, bool sendsAtOnce)
        : connection_(port)
        , overTls_(tls != nullptr) {
        if (!overTls_) {
            if (sendsAtOnce) {
                send();
            }
            return;
        }
        const timeval wait{.tv_sec = 5, .tv_usec = 0};
        setsockopt(connection_.fd(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        client_ = std::thread([this, tls] {
            const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(tls), SSL_free);
            SSL_set_fd(ssl.get(), connection_.fd());
            if (SSL_connect(ssl.get()) != 1 ||
                SSL_write(ssl.get(), kRequest.data(), static_cast<int>(kRequest.size())) <= 0) {
                return;
            }
            char buffer[1024];
            for (int read; (read = SSL_read(ssl.get(), buffer, sizeof buffer)) > 0;) {
                tlsReply_.append(buffer, static_cast<std::size_t>(read));
            }
        });
    }
    ~Requester() {
        if (client_.joinable()) {
            client_.join();
        }
    }
    Requester(const Requester&) = delete;
    Requester& operator=(const Requester&) = delete;

    void send() { connection_.send(kRequest); }

    std::string reply() {
        if (!overTls_) {
            return connection_.readAll(std::chrono::seconds(5));
        }
        if (client_.joinable()) {
            client_.join();
        }
        return tlsReply_;
    }

private:
    RawConnection connection_;
    const bool overTls_;
    std::thread client_;
    std::string tlsReply_;
};

struct Turn {
    const char* name;
    bool tls;
    /// The grace a head has to come in, from its connection's arrival.
    std::chrono::milliseconds grace;
    /// How long after the others the newcomer comes.
    std::chrono::milliseconds pause;
    /// The request is sent once its connection has been taken in, and waits in its socket.
    bool sentOnceTakenIn = false;
};

void PrintTo(const Turn& turn, std::ostream* out) {
    *out << turn.name;
}

class OneTurnTest : public ::testing::TestWithParam<Turn> {};

TEST_P(OneTurnTest, ARequestThatCameBeforeTheLoopReadItOutlastsAConnectionThatSentNothing) {
    HttpLimits limits;
    limits.judges = 1;
    limits.workers = 1;
    limits.bodyGrace = GetParam().grace;
    // Two places: the third connection taken in must push one out. It outlives the loop, whose
    // pending work holds the connections.
    ServerShared shared(
        limits,
        HttpHandlers{
            [](const HttpRequest&) { return HeadJudgement{.refusal = std::nullopt, .bodyLimit = 64}; },
            [](const HttpRequest&) { return HttpReply(200, R"({"answered":true})"); },
            [](const HttpRequest&, int) {}},
        2);
    const bool tls = GetParam().tls;
    const auto certificate = SelfSignedCertificate::generate();
    ASSERT_TRUE(certificate);
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> clientContext(
        tls ? SSL_CTX_new(TLS_client_method()) : nullptr, SSL_CTX_free);
    if (tls) {
        shared.tls.emplace(asio::ssl::context::tls_server);
        ASSERT_EQ(SSL_CTX_use_certificate(shared.tls->native_handle(), certificate->certificate()), 1);
        ASSERT_EQ(SSL_CTX_use_PrivateKey(shared.tls->native_handle(), certificate->privateKey()), 1);
    }
    asio::io_context loop;
    tcp::acceptor acceptor(loop, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    const int port = acceptor.local_endpoint().port();
    const auto takeIn = [&] {
        tcp::socket socket = acceptor.accept();
        serveConnection(std::move(socket), shared);
    };

    Requester request(port, clientContext.get(), !GetParam().sentOnceTakenIn);
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // its bytes are in the service's socket
    takeIn();
    if (GetParam().sentOnceTakenIn) {
        request.send();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    RawConnection silent(port);
    takeIn();
    // Later in the same turn a newcomer: after the time a client that says nothing is given (and past
    // the short grace), or at once, as in a burst where every other connection is just made.
    std::this_thread::sleep_for(GetParam().pause);
    RawConnection newcomer(port);
    takeIn();

    std::thread turns([&] { loop.run_for(std::chrono::seconds(5)); });
    const std::string reply = request.reply();
    EXPECT_EQ(RawConnection::statusOf(reply), 200) << reply;
    EXPECT_TRUE(silent.readable()) << "the one that sent nothing gave way";
    EXPECT_EQ(silent.readAll(std::chrono::milliseconds(100)), "");
    EXPECT_FALSE(newcomer.readable()) << "the newcomer keeps its place";
    loop.stop();
    turns.join();
    shared.judges.join();
    shared.workers.join();
}

// Over TLS the head is read only once the handshake is done, and the turn here is the handshake's: a
// long grace and a silent connection no longer just made let the test measure the hello alone.
constexpr std::chrono::milliseconds kLater = ConnectionTable::kFirstBytes * 3;
INSTANTIATE_TEST_SUITE_P(
    Streams, OneTurnTest,
    ::testing::Values(Turn{"Plain", false, std::chrono::seconds(5), kLater},
                      Turn{"Tls", true, std::chrono::seconds(5), kLater},
                      Turn{"PlainPastTheGrace", false, std::chrono::milliseconds(20), kLater},
                      Turn{"PlainInABurst", false, std::chrono::seconds(5), {}},
                      Turn{"PlainSentOnceTakenInInABurst", false, std::chrono::seconds(5), {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace cardservice::testing
