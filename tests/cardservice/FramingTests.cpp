// Request heads and bodies whose framing two readers could take differently (a proxy in front and
// the service behind it): each is refused with 400, a head before any body is read, and its
// connection ends.

#include "RawConnection.h"
#include "ServiceFixture.h"
#include "cardservice/Protocol.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace cardservice::testing {
namespace {

using Clock = std::chrono::steady_clock;
using foundation::Json;

class FramingTest : public ServiceFixture {
protected:
    /// Sends `request` on a connection of its own; what came back within 3 s of silence.
    std::string framingExchange(const std::string& request) const {
        RawConnection connection(service->port());
        connection.send(request);
        return connection.readAll(std::chrono::seconds(3));
    }

    /// A "fetchTenantConfig" body as the client seals it.
    std::string sealedBody(const std::string& requestId = ServiceClient::requestId()) const {
        const Json envelope{{"request", {{"entityId", "ENT-100245"}, {"requestId", requestId}}},
                            {"endPoint", "fetchTenantConfig"},
                            {"deviceId", "d"}};
        return Json{{"encryptedReq", *client->seal(envelope.dump())}}.dump();
    }

    static std::string chunkedOnce(const std::string& body) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx", body.size());
        return size + ("\r\n" + body) + "\r\n0\r\n\r\n";
    }

    static Json detailMessageOf(const std::string& reply) {
        return foundation::parseJson(RawConnection::bodyOf(reply)).value_or(Json())["detailMessage"];
    }
};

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
        {"two equal lengths", "Content-Length: 37\r\nContent-Length: 37\r\n", 400},
        {"a list of equal lengths", "Content-Length: 37, 37\r\n", 400},
        {"a length and chunked", "Content-Length: 37\r\nTransfer-Encoding: chunked\r\n", 400},
        {"a length and a list of codings", "Transfer-Encoding: identity, chunked\r\nContent-Length: 37\r\n",
         400},
        {"a coding other than chunked", "Transfer-Encoding: gzip\r\n", 400},
        {"another coding before chunked", "Transfer-Encoding: gzip, chunked\r\n", 400},
        {"another coding, then chunked in a field of its own",
         "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", 400},
        {"a folded length", "Content-Length: 3\r\n 7\r\n", 400},
        {"a percent-encoded length", "Content-Length: %33%37\r\n", 400},
        {"a length beyond the limit", "Content-Length: 18446744073709551615\r\n", 413},
        {"a length of 2^64, which no reader holds", "Content-Length: 18446744073709551616\r\n", 400},
        {"a length far beyond 2^64", "Content-Length: 340282366920938463463374607431768211457\r\n", 400},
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

// HTTP/1.1 names its host once: a head without one, or with two, leaves open which host a reader
// in front of the service served. HTTP/1.0 had no Host.
TEST_F(FramingTest, AnHttp11HeadNamesExactlyOneHost) {
    const std::string rest = " HTTP/1.1\r\nTENANT: ZEMORAK\r\nrandomtoken: " + client->token() +
                             "\r\nContent-Length: 2\r\nConnection: close\r\n";
    const std::string target = "POST " + client->escapedTarget();
    const struct {
        const char* name;
        std::string request;
        std::string message;
    } cases[] = {
        {"HTTP/1.1 without a host", target + rest + "\r\n{}", "The request head could not be read"},
        {"HTTP/1.1 with two hosts", target + rest + "Host: 127.0.0.1\r\nHost: example.com\r\n\r\n{}",
         "The request head could not be read"},
        {"HTTP/1.1 with its host", target + rest + "Host: 127.0.0.1\r\n\r\n{}",
         "The request could not be read"},
        {"HTTP/1.0 without a host",
         target + " HTTP/1.0" + rest.substr(std::string(" HTTP/1.1").size()) + "\r\n{}",
         "The request could not be read"},
    };
    for (const auto& c : cases) {
        const std::string reply = framingExchange(c.request);
        EXPECT_EQ(RawConnection::statusOf(reply), 400) << c.name << ": " << reply.substr(0, 300);
        EXPECT_EQ(detailMessageOf(reply), c.message) << c.name;
    }
}

// A chunk's size is bare hexadecimal, and its data ends with CRLF: the body of a request that
// strays is not read (nor anything after it taken for a request of its own).
TEST_F(FramingTest, ChunksOnlyInTheirPlainFormAreRead) {
    const std::string body = sealedBody();
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    const std::string chunked = requestHead("Transfer-Encoding: chunked\r\n");
    const std::string smuggled = "GET /smuggled HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const struct {
        const char* name;
        std::string request;
    } cases[] = {
        {"a size with a plus sign", chunked + "+" + chunkedOnce(body)},
        {"a size written 0x", chunked + "0x" + chunkedOnce(body)},
        {"a size after a blank", chunked + " " + chunkedOnce(body)},
        {"data without its line end", chunked + size + "\r\n" + body + "0\r\n\r\n" + smuggled},
    };
    for (const auto& c : cases) {
        const std::string reply = framingExchange(c.request);
        EXPECT_EQ(RawConnection::statusOf(reply), 400) << c.name << ": " << reply.substr(0, 300);
        EXPECT_EQ(detailMessageOf(reply), "The request body could not be read") << c.name;
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << c.name << ": one reply only: " << reply;
    }
    const auto log = service->requestLog().entries();
    ASSERT_EQ(log.size(), std::size(cases)) << "each refused with its head";
    for (const auto& entry : log) {
        EXPECT_TRUE(entry.request.is_null());
        EXPECT_EQ(entry.status, 400);
    }
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "the plain form is read";
}

// A line that starts with a blank continues the header before it (obs-fold) for some readers and
// is a line of its own, or nothing, for others: the head is refused and nothing of it served.
TEST_F(FramingTest, AFoldedHeaderLineIsRefused) {
    // Each its own request, which the service would otherwise perform.
    const std::string id = ServiceClient::requestId();
    const auto withLength = [](const std::string& lines, const std::string& body) {
        return lines + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    };
    const std::string tenantBody = sealedBody(id + "3");
    const std::string foldedTenant =
        "POST " + client->escapedTarget() +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nTENANT:\r\n ZEMORAK\r\nrandomtoken: " + client->token() + "\r\n" +
        withLength("", tenantBody) + "\r\n";
    const std::string noteBody = sealedBody(id + "4");
    const struct {
        const char* name;
        std::string request;
    } cases[] = {
        {"chunked on the line after its name",
         requestHead("Transfer-Encoding:\r\n chunked\r\nConnection: close\r\n") +
             chunkedOnce(sealedBody(id + "1"))},
        {"chunked after a folding tab",
         requestHead("Transfer-Encoding:\r\n\tchunked\r\nConnection: close\r\n") +
             chunkedOnce(sealedBody(id + "2"))},
        {"a folded tenant", foldedTenant + tenantBody},
        {"a header of no meaning folded",
         requestHead(withLength("X-Note: one\r\n two\r\n", noteBody)) + noteBody},
    };
    for (const auto& c : cases) {
        const std::string reply = framingExchange(c.request);
        EXPECT_EQ(RawConnection::statusOf(reply), 400) << c.name << ": " << reply.substr(0, 300);
        EXPECT_EQ(detailMessageOf(reply), "The request head could not be read") << c.name;
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << c.name << ": one reply only: " << reply;
    }
    EXPECT_TRUE(service->requestLog().entries().empty()) << "nothing of a folded head was served";
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "an ordinary request is answered afterwards";
}

} // namespace
} // namespace cardservice::testing
