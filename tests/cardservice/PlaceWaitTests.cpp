// A request read whole that waits for a place is carried out only while its client can still be
// answered: closed unrun as soon as its client goes, refused (503) unrun once its wait's limit
// passes, well before the app gives up on it. One link that names no device keeps every place it may
// (its 4 and as many past them) with requests whose handlers the test holds, so that its next
// requests wait. The server alone, with handlers of the test's own, over real HTTP on loopback.

#include "RawConnection.h"
#include "cardservice/ConnectionTable.h"
#include "cardservice/HttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cardservice::testing {
namespace {

using Clock = std::chrono::steady_clock;

/// The requests the link sends at once before the one that waits: every place it may keep.
constexpr std::size_t kKept = 2 * ConnectionTable::kPlacesPerLink;
/// A request's body that its handler holds until the test releases one.
constexpr std::string_view kHeld = "held";

/// What the handlers ran, and the held ones' release.
struct Handled {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> ran;
    std::vector<int> refused;
    std::size_t released = 0;
    bool releasingAll = false;

    bool hasRun(const std::string& body) {
        std::lock_guard lock(mutex);
        return std::ranges::count(ran, body) > 0;
    }
};

class PlaceWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpLimits limits;
        limits.workers = kKept + 4; // every held handler has a worker, and the others find one
        std::string error;
        server = HttpServer::start(0, nullptr, limits, handlers(), error);
        ASSERT_TRUE(server) << error;
    }
    void TearDown() override {
        {
            std::lock_guard lock(handled->mutex);
            handled->releasingAll = true;
        }
        handled->changed.notify_all();
        server.reset();
    }

    /// Every request carries the same link: each keeps one of its places when it may.
    HttpHandlers handlers() {
        return HttpHandlers{[](const HttpRequest&) {
                                return HeadJudgement{.refusal = std::nullopt,
                                                     .bodyLimit = 64,
                                                     .tokened = true,
                                                     .keeper = {.link = 1, .device = ""}};
                            },
                            [handled = handled](const HttpRequest& request) {
                                std::unique_lock lock(handled->mutex);
                                handled->ran.push_back(request.body);
                                handled->changed.notify_all();
                                if (request.body.starts_with(kHeld)) {
                                    handled->changed.wait(
                                        lock, [&] { return handled->releasingAll || handled->released > 0; });
                                    if (!handled->releasingAll) {
                                        --handled->released;
                                    }
                                }
                                return HttpReply(200, "{}");
                            },
                            [handled = handled](const HttpRequest&, int status) {
                                std::lock_guard lock(handled->mutex);
                                handled->refused.push_back(status);
                            }};
    }

    /// A connection that has sent a whole request with `body`, asking to close after its reply.
    RawConnection send(const std::string& body) const {
        RawConnection connection(server->port());
        EXPECT_TRUE(
            connection.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body));
        return connection;
    }

    /// The link's requests that keep every place it may, each held in its handler.
    std::vector<RawConnection> keepEveryPlace() const {
        std::vector<RawConnection> kept;
        for (std::size_t i = 0; i < kKept; ++i) {
            kept.push_back(send(std::string(kHeld) + " " + std::to_string(i)));
        }
        std::unique_lock lock(handled->mutex);
        EXPECT_TRUE(handled->changed.wait_for(lock, std::chrono::seconds(10), [&] {
            return handled->ran.size() == kKept;
        })) << "every one carried out";
        return kept;
    }

    /// Lets `count` held handlers answer.
    void release(std::size_t count) const {
        {
            std::lock_guard lock(handled->mutex);
            handled->released += count;
        }
        handled->changed.notify_all();
    }

    /// Releases every held handler and reads their replies: every place comes free.
    void answerEveryKept(std::vector<RawConnection>& kept) const {
        release(kKept);
        for (RawConnection& connection : kept) {
            EXPECT_EQ(RawConnection::statusOf(connection.readAll(std::chrono::seconds(5))), 200);
        }
    }

    std::shared_ptr<Handled> handled = std::make_shared<Handled>();
    std::unique_ptr<HttpServer> server;
};

// Its client closes while it waits: it never takes a place, nor a handler's run, and the request
// waiting behind it is carried out once places come free.
TEST_F(PlaceWaitTest, ARequestWhoseClientHasGoneIsClosedUnrunAndTheNextWaiterIsCarriedOut) {
    auto kept = keepEveryPlace();
    std::optional<RawConnection> gone(send("gone"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // read whole: it waits
    RawConnection live = send("live");
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // waiting behind it
    gone.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its client is seen to go

    answerEveryKept(kept);
    EXPECT_EQ(RawConnection::statusOf(live.readAll(std::chrono::seconds(3))), 200) << "the live request";
    EXPECT_FALSE(handled->hasRun("gone")) << "carried out for a client that had gone";
}

// No place comes free within the wait's limit: the request is refused as one the service did not
// carry out, and its handler never runs, even once places come free.
TEST_F(PlaceWaitTest, ARequestThatFindsNoPlaceWithinItsLimitIsRefusedUnrun) {
    auto kept = keepEveryPlace();
    const auto sent = Clock::now();
    RawConnection waiting = send("waiting");
    const HttpLimits limits;
    const std::string reply = waiting.readAll(limits.placeWait + std::chrono::seconds(3));
    EXPECT_EQ(RawConnection::statusOf(reply), 503) << reply;
    EXPECT_GE(Clock::now() - sent, limits.placeWait) << "refused only once its wait's limit passed";

    answerEveryKept(kept);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(handled->hasRun("waiting")) << "carried out after it was refused";
    std::lock_guard lock(handled->mutex);
    EXPECT_EQ(handled->refused, std::vector<int>{503}) << "told to the service as refused";
}

} // namespace
} // namespace cardservice::testing
