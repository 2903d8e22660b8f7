// Whose handlers run first when a device keeps the workers busy: a second device's request takes
// its turn between the first one's, and a newcomer's head is judged while every worker is held.
// The server alone, with handlers of the test's own that the test holds and releases one at a
// time, over real HTTP on loopback; every assertion is on the order things happened in.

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
#include <vector>

namespace cardservice::testing {
namespace {

/// What the handlers ran, in order, and the release of those held.
struct Handlers {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t judged = 0;
    std::vector<std::string> ran;
    std::size_t released = 0;
    bool releasingAll = false;

    /// Each request names its keeper ("X-Device", "X-Link"); "X-Token: wrong" is refused. A body
    /// starting "held" waits in its handler for a release.
    HttpHandlers make() {
        return HttpHandlers{[this](const HttpRequest& head) {
                                {
                                    std::lock_guard lock(mutex);
                                    ++judged;
                                }
                                changed.notify_all();
                                if (head.header("X-Token") == "wrong") {
                                    return HeadJudgement{.refusal = HttpReply(401, "{}")};
                                }
                                return HeadJudgement{.refusal = std::nullopt,
                                                     .bodyLimit = 64,
                                                     .tokened = true,
                                                     .keeper = {.link = std::stoi(head.header("X-Link")),
                                                                .device = head.header("X-Device")}};
                            },
                            [this](const HttpRequest& request) {
                                std::unique_lock lock(mutex);
                                ran.push_back(request.body);
                                changed.notify_all();
                                if (request.body.starts_with("held")) {
                                    changed.wait(lock, [&] { return releasingAll || released > 0; });
                                    if (!releasingAll) {
                                        --released;
                                    }
                                }
                                return HttpReply(200, "{}");
                            },
                            [](const HttpRequest&, int) {}};
    }

    /// Waits until `count` heads have been judged.
    bool waitForJudged(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return judged >= count; });
    }
    /// Waits until `count` handlers have run (or begun to).
    bool waitForRun(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return ran.size() >= count; });
    }
    void release(bool all = false) {
        {
            std::lock_guard lock(mutex);
            ++released;
            releasingAll = releasingAll || all;
        }
        changed.notify_all();
    }
};

class HandlerTurnsTest : public ::testing::Test {
protected:
    void start(std::size_t workers, std::size_t judges = 2) {
        HttpLimits limits;
        limits.workers = workers;
        limits.judges = judges;
        std::string error;
        server = HttpServer::start(0, nullptr, limits, handlers->make(), error);
        ASSERT_TRUE(server) << error;
    }
    void TearDown() override {
        handlers->release(true);
        server.reset();
    }

    /// A connection that has sent a whole request under `device`'s `link`, with `body`.
    RawConnection send(const std::string& device, int link, const std::string& body,
                       const std::string& extra = "") const {
        RawConnection connection(server->port());
        EXPECT_TRUE(connection.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nX-Device: " +
                                    device + "\r\nX-Link: " + std::to_string(link) + "\r\n" + extra +
                                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
        return connection;
    }

    /// Device "A"'s requests, every place it keeps, each held in its handler; the first runs
    /// before the others are sent, so that they wait behind it, and every head is judged on return.
    std::vector<RawConnection> crowdOfA() const {
        std::vector<RawConnection> crowd;
        for (std::size_t i = 0; i < ConnectionTable::kPlacesPerDevice; ++i) {
            const int link = 1 + static_cast<int>(i / ConnectionTable::kPlacesPerLink);
            crowd.push_back(send("A", link, "held A" + std::to_string(i)));
            if (i == 0) {
                EXPECT_TRUE(handlers->waitForRun(1)) << "the first of A's is carried out";
            }
        }
        EXPECT_TRUE(handlers->waitForJudged(crowd.size()));
        return crowd;
    }

    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
    std::unique_ptr<HttpServer> server;
};

// One worker, held by device A's first request while A's others queue behind it: device B's one
// request is answered after at most one more of A's, while the rest of A's still wait.
TEST_F(HandlerTurnsTest, ASecondDevicesRequestRunsBetweenTheFirstDevicesQueuedOnes) {
    start(1, 1);
    auto crowd = crowdOfA();
    RawConnection other = send("B", 9, "B");
    // B's is sent once A's heads were judged. With one judge, the loop takes B's judgement before
    // those of newcomers sent after it, and queues B's handler a turn or two later: two newcomers
    // refused one after the other take the loop past that. Wherever B's was queued among A's, it
    // runs after at most one more of them.
    ASSERT_TRUE(handlers->waitForJudged(crowd.size() + 1));
    for (int newcomer = 0; newcomer < 2; ++newcomer) {
        EXPECT_EQ(RawConnection::statusOf(send("C", 10, "C", "X-Token: wrong\r\n").readAll()), 401);
    }
    std::optional<std::size_t> ranBeforeB;
    for (std::size_t step = 0; step < crowd.size(); ++step) {
        handlers->release();
        ASSERT_TRUE(handlers->waitForRun(step + 2)) << "the worker takes the next after a release";
        std::lock_guard lock(handlers->mutex);
        const auto b = std::ranges::find(handlers->ran, "B");
        if (b != handlers->ran.end()) {
            ranBeforeB = static_cast<std::size_t>(b - handlers->ran.begin());
            break;
        }
    }
    EXPECT_EQ(RawConnection::statusOf(other.readAll(std::chrono::seconds(20))), 200);
    std::lock_guard lock(handlers->mutex);
    ASSERT_TRUE(ranBeforeB) << "B's ran once every one of A's was released: "
                            << ::testing::PrintToString(handlers->ran);
    EXPECT_LE(*ranBeforeB, 2u) << "of A's ran before B's: the one running as B's came, and one more at most";
    EXPECT_LT(handlers->ran.size(), crowd.size()) << "B answered while A's still wait";
}

// Every worker held by a device's handlers: a newcomer with a wrong token is refused at once, its
// head judged on a thread of its own while the handlers are still held.
TEST_F(HandlerTurnsTest, ANewcomersHeadIsJudgedWhileEveryWorkerIsHeld) {
    constexpr std::size_t kWorkers = 2;
    start(kWorkers);
    std::vector<RawConnection> held;
    for (std::size_t i = 0; i < kWorkers; ++i) {
        held.push_back(send("A", 1, "held A" + std::to_string(i)));
    }
    ASSERT_TRUE(handlers->waitForRun(kWorkers)) << "every worker holds one of A's";

    // The handlers are released only as the test ends.
    RawConnection newcomer = send("C", 3, "C", "X-Token: wrong\r\n");
    const std::string reply = newcomer.readAll(std::chrono::seconds(20));
    EXPECT_EQ(RawConnection::statusOf(reply), 401) << reply;
}

} // namespace
} // namespace cardservice::testing
