// Made-up devices each keep a place of the tokens' share with a request being carried out (held in
// its handler by the test), while more made-up devices redial with whole requests of their own:
// none of them, and no cardholder's device that keeps no place, takes a place being carried out.
// The cardholder's request waits for a place without giving way to the crowd, and is answered once
// places come free. The server alone, with handlers of the test's own, over real HTTP on loopback.

#include "RawConnection.h"
#include "RedialCrowd.h"
#include "cardservice/HttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cardservice::testing {
namespace {

/// Places in the server's table; the tokens' share is three quarters of them.
constexpr std::size_t kPlaces = 16;
constexpr std::size_t kShare = kPlaces - kPlaces / 4;
/// Made-up devices redialling beside those that keep the share.
constexpr int kCrowd = 24;

/// The held handlers, until the test lets them answer.
struct Held {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t running = 0;
    bool released = false;
};

/// A whole request of `device`, asking to close after its reply.
std::string requestOf(const std::string& device, const std::string& body) {
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nDevice: " + device +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class CarriedPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpLimits limits;
        limits.connections = kPlaces;
        limits.workers = kShare + 4; // every held handler has a worker, and the others find one
        std::string error;
        server = HttpServer::start(0, nullptr, limits, handlers(), error);
        ASSERT_TRUE(server) << error;
    }
    void TearDown() override {
        release();
        server.reset();
    }

    /// Each request's token names the device its head names; a body "held" stays in its handler
    /// until the test releases it.
    HttpHandlers handlers() {
        return HttpHandlers{[](const HttpRequest& request) {
                                const std::string device(request.header("Device"));
                                // A link of the device's own.
                                const int link = static_cast<int>(std::hash<std::string>()(device) % 100000);
                                return HeadJudgement{.refusal = std::nullopt,
                                                     .bodyLimit = 64,
                                                     .tokened = true,
                                                     .keeper = {.link = link, .device = device}};
                            },
                            [held = held](const HttpRequest& request) {
                                if (request.body == "held") {
                                    std::unique_lock lock(held->mutex);
                                    ++held->running;
                                    held->changed.notify_all();
                                    held->changed.wait(lock, [&] { return held->released; });
                                }
                                return HttpReply(200, "{}");
                            },
                            [](const HttpRequest&, int) {}};
    }

    void release() const {
        {
            std::lock_guard lock(held->mutex);
            held->released = true;
        }
        held->changed.notify_all();
    }

    std::shared_ptr<Held> held = std::make_shared<Held>();
    std::unique_ptr<HttpServer> server;
};

TEST_F(CarriedPlaceTest, ARequestTakenInKeepsItsPlaceAndACardholdersRequestWaitsForTheNextOne) {
    std::vector<RawConnection> kept;
    for (std::size_t i = 0; i < kShare; ++i) {
        kept.emplace_back(server->port());
        ASSERT_TRUE(kept.back().send(requestOf("made-up-" + std::to_string(i), "held")));
    }
    {
        std::unique_lock lock(held->mutex);
        ASSERT_TRUE(held->changed.wait_for(lock, std::chrono::seconds(10), [&] {
            return held->running == kShare;
        })) << "every place of the share carried out";
    }
    RedialCrowd crowd(server->port(), kCrowd, [](int client, int fd, const std::atomic<bool>& stop) {
        sendAndRead(fd, requestOf("crowd-" + std::to_string(client), "quick"), stop);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the crowd fills what is left
    RawConnection cardholder(server->port());
    ASSERT_TRUE(cardholder.send(requestOf("cardholder", "mine")));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // it waits, the crowd redialling

    release();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(RawConnection::statusOf(kept[i].readAll(std::chrono::seconds(10))), 200)
            << "made-up-" << i << "'s request, taken in, is answered";
    }
    const std::string reply = cardholder.readAll(std::chrono::seconds(10));
    EXPECT_EQ(RawConnection::statusOf(reply), 200) << "the cardholder's request: " << reply;
    EXPECT_GT(crowd.stop(), kCrowd) << "the crowd redialled";
}

} // namespace
} // namespace cardservice::testing
