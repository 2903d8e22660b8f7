// Connections the loop takes in during one turn, as it takes a batch from the backlog: one whose
// request had come before it was taken in outlasts one that sent nothing, though the loop has not yet
// run the completion of its read when a later one needs its place. The test is the loop: it takes
// the connections in itself, then runs what they queued. Real sockets on loopback.

#include "RawConnection.h"
#include "cardservice/ConnectionTable.h"
#include "cardservice/HttpConnection.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <string>
#include <thread>

namespace cardservice::testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

TEST(OneTurnTest, ARequestThatCameBeforeItWasTakenInOutlastsAConnectionThatSentNothing) {
    HttpLimits limits;
    limits.judges = 1;
    limits.workers = 1;
    // Two places: the third connection taken in must push one out. It outlives the loop, whose
    // pending work holds the connections.
    ServerShared shared(
        limits,
        HttpHandlers{
            [](const HttpRequest&) { return HeadJudgement{.refusal = std::nullopt, .bodyLimit = 64}; },
            [](const HttpRequest&) { return HttpReply(200, R"({"answered":true})"); },
            [](const HttpRequest&, int) {}},
        2);
    asio::io_context loop;
    tcp::acceptor acceptor(loop, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    const int port = acceptor.local_endpoint().port();
    const auto takeIn = [&] {
        tcp::socket socket = acceptor.accept();
        serveConnection(std::move(socket), shared);
    };

    RawConnection request(port);
    ASSERT_TRUE(request.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                             "Content-Length: 2\r\n\r\n{}"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // its bytes are in the service's socket
    takeIn();
    RawConnection silent(port);
    takeIn();
    // Later in the same turn, past the time a client that says nothing is given, a newcomer.
    std::this_thread::sleep_for(ConnectionTable::kFirstBytes * 3);
    RawConnection newcomer(port);
    takeIn();

    std::thread turns([&] { loop.run_for(std::chrono::seconds(5)); });
    const std::string reply = request.readAll(std::chrono::seconds(5));
    EXPECT_EQ(RawConnection::statusOf(reply), 200) << reply;
    EXPECT_TRUE(silent.readable()) << "the one that sent nothing gave way";
    EXPECT_EQ(silent.readAll(std::chrono::milliseconds(100)), "");
    EXPECT_FALSE(newcomer.readable()) << "the newcomer keeps its place";
    loop.stop();
    turns.join();
    shared.judges.join();
    shared.workers.join();
}

} // namespace
} // namespace cardservice::testing
