// Crowds of clients that hold connections without finishing a request: bodies dribbled a byte
// at a time, connections that never send anything, kept-alive connections idle after a request.
// Loopback only; every loop is bounded.

#include "OpenFiles.h"
#include "RawConnection.h"
#include "ServiceFixture.h"
#include "cardservice/Protocol.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cardservice::testing {
namespace {

using Clock = std::chrono::steady_clock;

class SlowClientTest : public ServiceFixture {
protected:
    /// Times one ordinary request; the reply, if it came.
    std::optional<foundation::Json> timedCall(Clock::duration& took) const {
        const auto sent = Clock::now();
        auto reply = client->call("fetchTenantConfig");
        took = Clock::now() - sent;
        return reply;
    }
};

long millisecondsOf(Clock::duration duration) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

TEST_F(SlowClientTest, AnOrdinaryRequestIsAnsweredWithinThreeSecondsWhileThreeHundredBodiesDribble) {
    // Authenticated heads, so that each body is read; half declare the longest body an operation
    // may have, half are chunked.
    const std::size_t longest = CardService::kOperationBodyLimit;
    char chunk[32];
    std::snprintf(chunk, sizeof chunk, "%zx\r\n", longest);
    std::vector<RawConnection> slow;
    for (int i = 0; i < 300; ++i) {
        slow.emplace_back(service->port());
        ASSERT_TRUE(slow.back().connected());
        slow.back().send(i % 2 == 0 ? requestHead("Content-Length: " + std::to_string(longest) + "\r\n")
                                    : requestHead("Transfer-Encoding: chunked\r\n") + chunk);
    }
    const auto opened = Clock::now();
    std::atomic<bool> done = false;
    std::thread dribble([&] {
        while (!done) {
            for (auto& connection : slow) {
                connection.send("A");
            }
            for (int wait = 0; wait < 20 && !done; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // every body is being read by now
    Clock::duration took{};
    const auto reply = timedCall(took);
    RecordProperty("answeredAfterMs", std::to_string(millisecondsOf(took)));
    EXPECT_TRUE(reply && reply->contains("preferenceConfig"));
    EXPECT_LT(took, std::chrono::seconds(3));

    // None of the slow bodies outlives its request's time (ten seconds for so few bytes): each
    // is refused with 408, whether it ran out of time or found no slot for slow requests.
    std::this_thread::sleep_for(opened + std::chrono::seconds(13) - Clock::now());
    done = true;
    dribble.join();
    int timedOut = 0;
    for (auto& connection : slow) {
        timedOut += RawConnection::statusOf(connection.readAll(std::chrono::milliseconds(500))) == 408;
    }
    EXPECT_EQ(timedOut, 300);
}

TEST_F(SlowClientTest, AnUnauthenticatedBodyIsRefusedBeforeAnyOfItIsSent) {
    const std::string bitUrl = "POST " + std::string(protocol::kBitUrlPath) +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    const struct {
        const char* name;
        std::string head;
    } cases[] = {
        {"a wrong token, a declared megabyte", "POST " + client->escapedTarget() +
                                                   " HTTP/1.1\r\nHost: 127.0.0.1\r\nTENANT: ZEMORAK\r\n" +
                                                   "randomtoken: wrong\r\nContent-Length: 1000000\r\n\r\n"},
        {"a wrong token, chunked", "POST " + client->escapedTarget() +
                                       " HTTP/1.1\r\nHost: 127.0.0.1\r\nTENANT: ZEMORAK\r\n" +
                                       "randomtoken: wrong\r\nTransfer-Encoding: chunked\r\n\r\n"},
        {"a secure link for an unknown tenant", bitUrl + "TENANT: OTHER\r\nContent-Length: 1000000\r\n\r\n"},
        {"a wrong token waiting for 100 Continue",
         "POST " + client->escapedTarget() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nTENANT: ZEMORAK\r\n" +
             "randomtoken: wrong\r\nExpect: 100-continue\r\nContent-Length: 1000000\r\n\r\n"},
    };
    for (const auto& c : cases) {
        RawConnection connection(service->port());
        connection.send(c.head);
        const std::string reply = connection.readAll(std::chrono::seconds(2));
        EXPECT_EQ(RawConnection::statusOf(reply), 401) << c.name << ": " << reply.substr(0, 300);
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << c.name;
    }
    EXPECT_TRUE(client->call("fetchTenantConfig"));
}

TEST_F(SlowClientTest, AnOrdinaryRequestIsAnsweredWithinThreeSecondsBehindTwoThousandSilentConnections) {
    constexpr int kSilent = 2000;
    // Both ends of every connection live in this process, and the service's own files besides.
    if (!allowOpenFiles(2 * kSilent + 1024)) {
        GTEST_SKIP() << "the hard limit of open files is below " << 2 * kSilent + 1024;
    }
    std::vector<RawConnection> silent;
    silent.reserve(kSilent);
    for (int i = 0; i < kSilent; ++i) {
        silent.emplace_back(service->port());
        ASSERT_TRUE(silent.back().connected()) << i;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // every one is accepted by now
    Clock::duration took{};
    const auto reply = timedCall(took);
    RecordProperty("answeredAfterMs", std::to_string(millisecondsOf(took)));
    EXPECT_TRUE(reply && reply->contains("preferenceConfig"));
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(SlowClientTest, AHeadCutShortByTheClientsCloseIsAnsweredAtOnce) {
    for (const std::string& partial :
         {std::string("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n"), std::string("GET")}) {
        RawConnection connection(service->port());
        connection.send(partial);
        shutdown(connection.fd(), SHUT_WR);
        const auto sent = Clock::now();
        connection.readAll(std::chrono::seconds(5));
        EXPECT_LT(Clock::now() - sent, std::chrono::seconds(2)) << partial;
    }
}

// A head that stops coming is refused once the request's time is up. What the client sent is
// read, and so is what it sends while the refusal is on its way: the connection ends with the
// refusal and not with a reset, which can overtake it.
TEST_F(SlowClientTest, AHeadThatStopsComingIsRefusedWith408AndItsConnectionEndsCleanly) {
    RawConnection connection(service->port());
    connection.send("POST " + client->escapedTarget() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    const std::string reply = connection.readAll(std::chrono::seconds(15));
    EXPECT_EQ(RawConnection::statusOf(reply), 408) << reply;
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
    // The client had not read the refusal yet.
    EXPECT_TRUE(connection.send("late\r\n\r\n"));
    connection.readAll(std::chrono::seconds(1));
    EXPECT_FALSE(connection.wasReset());
}

/// A client that sent a kept-alive request and leaves its connection open, over TLS when it has
/// a TLS session.
struct IdleClient {
    explicit IdleClient(int port)
        : connection(port) {}
    ~IdleClient() { SSL_free(tls); }
    IdleClient(const IdleClient&) = delete;
    IdleClient& operator=(const IdleClient&) = delete;

    RawConnection connection;
    SSL* tls = nullptr;
};

class KeptAliveIdleTest : public SlowClientTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CardService::Options options;
        options.tls = GetParam();
        start(options);
    }

    /// Connects, sends one kept-alive GET (answered 405) and leaves the connection open.
    std::unique_ptr<IdleClient> idleClient(SSL_CTX* context) const {
        auto idle = std::make_unique<IdleClient>(service->port());
        const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        if (context == nullptr) {
            idle->connection.send(request);
            return idle;
        }
        idle->tls = SSL_new(context);
        SSL_set_fd(idle->tls, idle->connection.fd());
        if (SSL_connect(idle->tls) == 1) {
            SSL_write(idle->tls, request.data(), static_cast<int>(request.size()));
        }
        return idle;
    }
};

// Between kept-alive requests a connection costs the service no worker: however many idle,
// an ordinary request is answered at once.
TEST_P(KeptAliveIdleTest, AnOrdinaryRequestIsAnsweredWithinThreeSecondsWhileManyKeptAliveConnectionsIdle) {
    constexpr int kIdle = 600;
    if (!allowOpenFiles(2 * kIdle + 1024)) {
        GTEST_SKIP() << "the hard limit of open files is below " << 2 * kIdle + 1024;
    }
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(
        GetParam() ? SSL_CTX_new(TLS_client_method()) : nullptr, SSL_CTX_free);
    std::vector<std::unique_ptr<IdleClient>> idle;
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(idleClient(context.get()));
        ASSERT_TRUE(idle.back()->connection.connected()) << i;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // every request is answered by now
    Clock::duration took{};
    const auto reply = timedCall(took);
    RecordProperty("answeredAfterMs", std::to_string(millisecondsOf(took)));
    EXPECT_TRUE(reply && reply->contains("preferenceConfig"));
    EXPECT_LT(took, std::chrono::seconds(3));
}

INSTANTIATE_TEST_SUITE_P(PlainAndTls, KeptAliveIdleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tls" : "Plain"; });

} // namespace
} // namespace cardservice::testing
