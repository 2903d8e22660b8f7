// Request heads that never end: an endless request line, an endless run of headers, headers after
// a line that ends in a bare LF, lines and header blocks within and past the head's limit, a
// chunked body's size line. Loopback only; every loop is bounded in bytes.

#include "ProcessMemory.h"
#include "RawConnection.h"
#include "ServiceFixture.h"
#include "cardservice/HttpServer.h"

#include <string>

namespace cardservice::testing {

class HeadLimitTest : public ServiceFixture {
protected:
    static constexpr std::size_t kFlood = std::size_t{64} << 20;
    static constexpr long kMemoryBoundKiB = 32 * 1024;
    static inline const HttpLimits kLimits;

    /// Sends `opening`, then `filler` again and again until the service answers, it stops
    /// taking bytes, or `flood` bytes are sent; the whole reply.
    std::string headLimitFlood(const std::string& opening, const std::string& filler,
                               std::size_t flood = kFlood) const {
        RawConnection connection(service->port());
        EXPECT_TRUE(connection.send(opening));
        for (std::size_t sent = 0; sent < flood && !connection.readable() && connection.send(filler);) {
            sent += filler.size();
        }
        return connection.readAll();
    }

    /// A GET (answered 405 by the service) whose request line, CRLF included, is `lineSize`
    /// bytes, with `headers` after it; it closes its connection.
    static std::string headLimitRequest(std::size_t lineSize, const std::string& headers = "") {
        const std::string prefix = "GET /";
        const std::string suffix = " HTTP/1.1\r\n";
        return prefix + std::string(lineSize - prefix.size() - suffix.size(), 'a') + suffix +
               "Host: 127.0.0.1\r\nConnection: close\r\n" + headers + "\r\n";
    }

    /// One header line of `size` bytes, CRLF included.
    static std::string headLimitHeader(std::size_t size, const std::string& name = "X") {
        const std::string prefix = "X-" + name + ": ";
        return prefix + std::string(size - prefix.size() - 2, 'v') + "\r\n";
    }

    static std::string headLimitExchange(int port, const std::string& request) {
        RawConnection connection(port);
        connection.send(request);
        return connection.readAll();
    }
};

TEST_F(HeadLimitTest, AnEndlessRequestLineIsRefusedWithBoundedMemory) {
    resetPeakMemory();
    const long before = peakMemoryKiB();

    const std::string reply = headLimitFlood("GET /", std::string(64 * 1024, 'a'));

    EXPECT_EQ(RawConnection::statusOf(reply), 414) << reply.substr(0, 500);
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply.substr(0, 500);
    EXPECT_LT(peakMemoryKiB() - before, kMemoryBoundKiB);
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "an ordinary request is answered afterwards";
}

TEST_F(HeadLimitTest, EndlessShortHeadersAreRefusedWithBoundedMemory) {
    std::string headers;
    for (int i = 0; i < 1000; ++i) {
        headers += "X-" + std::to_string(i) + ": v\r\n";
    }
    resetPeakMemory();
    const long before = peakMemoryKiB();

    const std::string reply = headLimitFlood("POST " + client->escapedTarget() + " HTTP/1.1\r\n", headers);

    EXPECT_EQ(RawConnection::statusOf(reply), 431) << reply.substr(0, 500);
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply.substr(0, 500);
    EXPECT_LT(peakMemoryKiB() - before, kMemoryBoundKiB);
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "an ordinary request is answered afterwards";
}

// Once a line ended in a bare LF, the head never ends for a reader that wants CRLF and a reader
// that takes the LF alone would have ended it: the one parser refuses it at once.
TEST_F(HeadLimitTest, HeaderLinesAfterABareLineFeedAreRefusedWithBoundedMemory) {
    std::string lines;
    for (int i = 0; i < 1000; ++i) {
        lines += "a:b\r\n";
    }
    resetPeakMemory();
    const long before = peakMemoryKiB();

    // A few megabytes: a reader that keeps every line grows by far more than that.
    const std::string reply =
        headLimitFlood("GET / HTTP/1.1\r\nHost: x\r\nTENANT: nobody\r\n\n", lines, std::size_t{8} << 20);

    EXPECT_EQ(RawConnection::statusOf(reply), 400) << reply.substr(0, 500);
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply.substr(0, 500);
    EXPECT_LT(peakMemoryKiB() - before, kMemoryBoundKiB);
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "an ordinary request is answered afterwards";
}

TEST_F(HeadLimitTest, LinesAndHeadBlocksWithinAndPastTheHeadsLimit) {
    const std::size_t kHead = kLimits.head;
    const auto manyHeaders = [](std::size_t total) {
        std::string headers;
        for (int name = 0; headers.size() + 1000 <= total; ++name) {
            headers += headLimitHeader(1000, std::to_string(name));
        }
        return headers + headLimitHeader(total - headers.size(), "last");
    };
    const auto shortHeaders = [](std::size_t count) {
        std::string headers;
        for (std::size_t name = 0; name < count; ++name) {
            headers += "X-" + std::to_string(name) + ": v\r\n";
        }
        return headers;
    };
    // The rest of a head: the request line (100 bytes), Host, Connection: close, the blank line.
    const std::size_t fixed = headLimitRequest(100).size();
    // A line may be as long as the head allows; past it, the request line alone gets 414. The
    // head's every byte counts, to the last.
    const struct {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"a long request line within the head", headLimitRequest(kHead - fixed), 405},
        {"a head at the limit, its request line long", headLimitRequest(kHead - fixed + 100), 405},
        {"a head a byte past the limit, its request line long", headLimitRequest(kHead - fixed + 101), 431},
        {"a request line past the head", headLimitRequest(kHead + 1024), 414},
        {"a long header line within the head", headLimitRequest(100, headLimitHeader(kHead - fixed)), 405},
        {"a header line a byte past the head", headLimitRequest(100, headLimitHeader(kHead - fixed + 1)),
         431},
        {"a header line past the head", headLimitRequest(100, headLimitHeader(kHead)), 431},
        {"a header block at the limit", headLimitRequest(100, manyHeaders(kHead - fixed)), 405},
        {"a header block a byte past the limit", headLimitRequest(100, manyHeaders(kHead - fixed + 1)), 431},
        {"a header block past the limit", headLimitRequest(100, manyHeaders(kHead - fixed + 1024)), 431},
        // Host and Connection are two of them.
        {"as many header lines as a head may have", headLimitRequest(100, shortHeaders(kLimits.fields - 2)),
         405},
        {"one header line more", headLimitRequest(100, shortHeaders(kLimits.fields - 1)), 431},
    };
    for (const auto& c : cases) {
        const std::string reply = headLimitExchange(service->port(), c.request);
        EXPECT_EQ(RawConnection::statusOf(reply), c.status) << c.name << ": " << reply.substr(0, 300);
    }
}

TEST_F(HeadLimitTest, AChunkSizeLineIsBoundedToo) {
    const std::string head = requestHead("Transfer-Encoding: chunked\r\n");
    const std::string reply = headLimitFlood(head, std::string(64 * 1024, '0'));

    EXPECT_EQ(RawConnection::statusOf(reply), 400) << reply.substr(0, 500);
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply.substr(0, 500);
    // An ordinary chunked request, its last chunk a single byte, passes.
    const std::string body = R"({"encryptedReq":"x"})";
    const std::string chunked = "a\r\n" + body.substr(0, 10) + "\r\n" + "9\r\n" + body.substr(10, 9) +
                                "\r\n1\r\n" + body.substr(19) + "\r\n0\r\n\r\n";
    const std::string closing = head.substr(0, head.size() - 2) + "Connection: close\r\n\r\n";
    const std::string ordinary = headLimitExchange(service->port(), closing + chunked);
    EXPECT_EQ(RawConnection::statusOf(ordinary), 400) << "read whole, then found not to decrypt";
    EXPECT_NE(ordinary.find("could not be read"), std::string::npos) << ordinary;
}

TEST_F(HeadLimitTest, TheLimitsHoldOverTls) {
    CardService::Options options;
    options.tls = true;
    start(options);

    const WireReply longLine = client->post("/" + std::string(kLimits.head, 'a'), "{}", {});
    EXPECT_TRUE(longLine.answered);
    EXPECT_EQ(longLine.status, 414);
    const WireReply longHeader = client->post("/", "{}", {{"X-Long", std::string(kLimits.head, 'v')}});
    EXPECT_TRUE(longHeader.answered);
    EXPECT_EQ(longHeader.status, 431);
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "an ordinary request is answered afterwards";
}

} // namespace cardservice::testing
