// Request heads whose body framing two readers could take differently (a proxy in front and the
// service behind it): each is refused with 400 before any body is read, and its connection ends.

#include "RawConnection.h"
#include "ServiceFixture.h"
#include "cardservice/Protocol.h"

#include <chrono>
#include <string>

namespace cardservice::testing {
namespace {

using Clock = std::chrono::steady_clock;
using foundation::Json;

using FramingTest = ServiceFixture;

TEST_F(FramingTest, AmbiguousOrMalformedFramingIsRefusedAtOnceAndTheConnectionEnds) {
    const struct {
        const char* name;
        std::string headers;
        int status;
    } cases[] = {
        {"a negative length", "Content-Length: -1\r\n", 400},
        {"a signed length", "Content-Length: +37\r\n", 400},
        {"a length in hexadecimal", "Content-Length: 0x25\r\n", 400},
        {"a list of lengths", "Content-Length: 0, 37\r\n", 400},
        {"two different lengths", "Content-Length: 37\r\nContent-Length: 38\r\n", 400},
        {"a length and chunked", "Content-Length: 37\r\nTransfer-Encoding: chunked\r\n", 400},
        {"a length and a list of codings", "Transfer-Encoding: identity, chunked\r\nContent-Length: 37\r\n",
         400},
        {"a coding other than chunked", "Transfer-Encoding: gzip\r\n", 400},
        {"a folded header line", "Content-Length: 37\r\nX-Folded: a\r\n b\r\n", 400},
        {"a length of 2^64", "Content-Length: 18446744073709551616\r\n", 413},
        {"a length far beyond 2^64", "Content-Length: 340282366920938463463374607431768211457\r\n", 413},
    };
    for (const auto& c : cases) {
        RawConnection connection(service->port());
        // The head alone: an answer that waited for any of the body would not come.
        connection.send(requestHead(c.headers));
        const auto sent = Clock::now();
        const std::string reply = connection.readAll(std::chrono::seconds(3));
        EXPECT_EQ(RawConnection::statusOf(reply), c.status) << c.name << ": " << reply.substr(0, 300);
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << c.name;
        EXPECT_LT(Clock::now() - sent, std::chrono::seconds(2)) << c.name << ": the connection ended";
        const auto body = foundation::parseJson(RawConnection::bodyOf(reply));
        EXPECT_EQ(body.value_or(Json())["errorCode"],
                  c.status == 413 ? protocol::error::kTooLarge : protocol::error::kMalformedRequest)
            << c.name;
    }
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "an ordinary request is answered afterwards";
}

} // namespace
} // namespace cardservice::testing
