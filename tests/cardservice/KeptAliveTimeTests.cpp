// A kept-alive connection waits a while for its next request, and a request has a while to come
// whole. The two are apart: a request that comes as the wait runs out has its own time, and is
// answered. The server alone, with handlers of the test's own, over real HTTP on loopback.

#include "RawConnection.h"
#include "cardservice/HttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace cardservice::testing {
namespace {

using namespace std::chrono_literals;

TEST(KeptAliveTimeTest, ARequestThatComesAsTheIdleWaitRunsOutHasItsOwnTime) {
    HttpLimits limits;
    limits.request = 3s;
    std::string error;
    const auto server = HttpServer::start(
        0, nullptr, limits,
        HttpHandlers{
            [](const HttpRequest&) { return HeadJudgement{.refusal = std::nullopt, .bodyLimit = 64}; },
            [](const HttpRequest&) { return HttpReply(200, R"({"answered":true})"); },
            [](const HttpRequest&, int) {}},
        error);
    ASSERT_TRUE(server) << error;
    const std::string head = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n";

    RawConnection connection(server->port());
    ASSERT_TRUE(connection.send(head + "\r\n{}"));
    // The reply's end, read without waiting for a close: the connection stays open.
    std::string first;
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (first.find("true}") == std::string::npos && std::chrono::steady_clock::now() < until) {
        first += connection.readAll(50ms);
    }
    ASSERT_EQ(RawConnection::statusOf(first), 200) << first;

    // The next request begins late in the wait (a busy machine may show the reply late: a second is
    // left), and its body comes after the wait would have ended.
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(connection.send(head + "Connection: close\r\n\r\n"));
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(connection.send("{}"));
    const std::string second = connection.readAll(5s);
    EXPECT_EQ(RawConnection::statusOf(second), 200) << second;
}

} // namespace
} // namespace cardservice::testing
