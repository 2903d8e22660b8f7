/*
 * Tests the curl-based HTTP transport end to end. Each test switches the shared HttpClient to the
 * real transport and starts a LoopbackServer with regex routes. It then sends requests with
 * awaitText or awaitJson and checks the reply as well as what the server recorded: the method,
 * target, body, headers and the client's port. The cases cover encoding, status and empty-body
 * handling, JSON parsing, refused and timed-out connections, connection reuse, which dropped
 * requests are resent, a malformed folded header, parallel requests, TLS trust anchors, destroying
 * the transport mid-request and the reply size limit.
 */
#include "Await.h"
#include "LoopbackServer.h"
#include "SelfSignedCertificate.h"
#include "cardservice/ConnectionDrop.h"
#include "net/CurlTransport.h"
#include "net/HttpClient.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <thread>

namespace {

using foundation::Json;
using nettest::LoopbackServer;

// Leaves the method and encoding at the Request defaults, which the first test shows arrive as a
// POST with a JSON body.
net::Request post(const std::string& url, Json parameters = Json::object(), net::Headers headers = {}) {
    net::Request request;
    request.url = url;
    request.parameters = std::move(parameters);
    request.headers = std::move(headers);
    return request;
}

/// Answers with the status in the path and the body of the table below.
void answerStatus(const httplib::Request& request, httplib::Response& response) {
    // The route captures the status digits as matches[1]. The kind parameter then chooses the
    // reply. A challenge sends a WWW-Authenticate header and no body, and "empty" sends no body.
    // Any other kind becomes the body itself. With no kind, the body is "body N", so /status/500
    // answers "body 500".
    const int status = std::stoi(request.matches[1]);
    response.status = status;
    const std::string kind = request.has_param("kind") ? request.get_param_value("kind") : "";
    if (kind == "challenge") {
        response.set_header("WWW-Authenticate", "Basic realm=\"cards\"");
    }
    if (kind != "empty" && kind != "challenge") {
        response.set_content(kind.empty() ? "body " + std::to_string(status) : kind, "text/plain");
    }
}

/// Real HTTP through the shared client. The client's connections close before the server stops,
/// so that the server does not wait out its keep-alive period.
class CurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override { env.useRealTransport(); }
    // Frees any handler held in slow() first, then removes the transport so the client's
    // connections close. This runs before the server member is destroyed, so the server does not
    // wait out its keep-alive period.
    void TearDown() override {
        release = true;
        net::HttpClient::shared().setTransport(nullptr);
    }

    // Emplacing replaces any server the test started before.
    LoopbackServer& serve(std::vector<std::pair<std::string, LoopbackServer::Handler>> routes) {
        return server.emplace(std::move(routes));
    }
    /// A handler that holds its answer until the test ends (or five seconds pass).
    LoopbackServer::Handler slow() {
        return [this](const auto&, auto& response) {
            arrived = true;
            // Waits at most 500 steps of 10 ms, five seconds, and returns sooner once release is
            // set.
            for (int i = 0; i < 500 && !release; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            response.set_content("late", "text/plain");
        };
    }

    ui::testing::TestEnvironment env;
    // Both flags are atomic because the handler runs on the server's thread while the test reads
    // and writes them on its own.
    std::atomic<bool> release = false;
    std::atomic<bool> arrived = false;
    std::optional<LoopbackServer> server;
};

TEST_F(CurlTransportTest, JsonBodyAndHeadersArriveAsSent) {
    // The route matches the decoded path, while seen() keeps the target exactly as sent. That
    // shows the client passed %3F and %7C along unchanged, not as a query string.
    auto& server = serve({{R"(/api\?x=1\|ab12)",
                           [](const auto&, auto& response) { response.set_content("QUJD", "text/plain"); }}});
    const auto reply =
        nettest::awaitText(env, post(server.url("/api%3Fx=1%7Cab12"), Json{{"encryptedReq", "QUJD=="}},
                                     {{"TENANT", "tenant"}, {"randomtoken", "ab12"}}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->text, "QUJD");
    EXPECT_EQ(reply->status, 200);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/api%3Fx=1%7Cab12");
    EXPECT_EQ(seen[0].body, R"({"encryptedReq":"QUJD=="})");
    const auto header = [&](const char* name) {
        const auto found = seen[0].headers.find(name);
        return found == seen[0].headers.end() ? std::string("<absent>") : found->second;
    };
    EXPECT_EQ(header("TENANT"), "tenant");
    EXPECT_EQ(header("randomtoken"), "ab12");
    EXPECT_EQ(header("Content-Type"), "application/json");
    // No Expect header arrives with the body.
    EXPECT_EQ(header("Expect"), "<absent>");
}

// With URL encoding and no parameters, the query written into the URL reaches the handler and the
// request carries an empty body.
TEST_F(CurlTransportTest, GetCarriesItsQueryInTheUrlAndNoBody) {
    auto& server = serve({{"/kyc", [](const auto& request, auto& response) {
                               response.set_content("a=" + request.get_param_value("a"), "text/plain");
                           }}});
    net::Request request;
    request.url = server.url("/kyc?a=1");
    request.method = "GET";
    request.encoding = net::ParameterEncoding::url;
    const auto reply = nettest::awaitText(env, request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->text, "a=1");
    ASSERT_EQ(server.seen().size(), 1U);
    EXPECT_EQ(server.seen()[0].method, "GET");
    EXPECT_EQ(server.seen()[0].body, "");
}

// Any status whose reply has a body yields that body as text, errors included. An empty body fails
// with emptyBody, except on 204, which gives empty text. A 401 challenge with no body fails with
// unauthenticated.
TEST_F(CurlTransportTest, EveryStatusWithABodyIsTextAndEmptyBodiesFail) {
    struct Case {
        std::string path;
        std::optional<std::string> text;
        std::optional<std::string> error;
        int status;
    };
    const std::vector<Case> cases = {
        {"/status/200", "body 200", std::nullopt, 200},
        {"/status/401", "body 401", std::nullopt, 401},
        {"/status/403?kind=%7B%22errorCode%22%3A%22QD2001%22%7D", R"({"errorCode":"QD2001"})", std::nullopt,
         403},
        {"/status/500", "body 500", std::nullopt, 500},
        {"/status/401?kind=empty", std::nullopt, net::errorText::emptyBody, 401},
        {"/status/401?kind=challenge", std::nullopt, net::errorText::unauthenticated, 401},
        {"/status/200?kind=empty", std::nullopt, net::errorText::emptyBody, 200},
        {"/status/204?kind=empty", "", std::nullopt, 204},
    };
    auto& server = serve({{R"(/status/(\d+))", answerStatus}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto reply = nettest::awaitText(env, post(server.url(c.path)));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->text, c.text);
        EXPECT_EQ(reply->error, c.error);
        EXPECT_EQ(reply->status, c.status);
    }
}

TEST_F(CurlTransportTest, JsonRepliesOverTheWire) {
    auto& server = serve({{"/json", [](const auto& request, auto& response) {
                               response.set_content(request.get_param_value("body"), "application/json");
                           }}});
    // The handler echoes the body parameter as JSON, and the parsed reply here is the array [1,
    // "a"].
    const auto array = nettest::awaitJson(env, post(server.url("/json?body=%5B1%2C%22a%22%5D")));
    ASSERT_TRUE(array);
    EXPECT_EQ(array->value, Json::array({1, "a"}));
    // An unparsable body fails with notJson but keeps the 200 status.
    const auto malformed = nettest::awaitJson(env, post(server.url("/json?body=%7Boops")));
    ASSERT_TRUE(malformed);
    EXPECT_FALSE(malformed->value);
    EXPECT_EQ(malformed->error, net::errorText::notJson);
    EXPECT_EQ(malformed->status, 200);
}

TEST_F(CurlTransportTest, ARefusedConnectionFailsWithStatusZero) {
    const auto reply = nettest::awaitText(
        env, post("http://127.0.0.1:" + std::to_string(nettest::unusedLoopbackPort()) + "/x"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->text);
    EXPECT_EQ(reply->error, net::errorText::cannotConnect);
    EXPECT_EQ(reply->status, 0);
}

TEST_F(CurlTransportTest, ASlowServerTimesOutWithStatusZero) {
    auto& server = serve({{"/slow", slow()}});
    net::Request request = post(server.url("/slow"));
    // A 0.2-second limit against a handler that holds its answer until TearDown.
    request.timeout = 0.2;
    const auto reply = nettest::awaitText(env, request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, net::errorText::timedOut);
    EXPECT_EQ(reply->status, 0);
}

TEST_F(CurlTransportTest, RequestsToOneHostReuseOneConnection) {
    auto& server =
        serve({{"/x", [](const auto&, auto& response) { response.set_content("ok", "text/plain"); }}});
    for (int i = 0; i < 4; ++i) {
        const auto reply = nettest::awaitText(env, post(server.url("/x")));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->text, "ok");
    }
    std::set<int> connections;
    for (const auto& request : server.seen()) {
        // remotePort is the client's port, so one distinct port across the four requests means one
        // connection carried them all.
        connections.insert(request.remotePort);
    }
    EXPECT_EQ(server.seen().size(), 4U);
    EXPECT_EQ(connections.size(), 1U);
}

TEST_F(CurlTransportTest, AConnectionClosedBeforeItsReplyIsResentOnlyForMethodsThatMayRunTwice) {
    // The second request comes on the first one's kept-alive connection; the server reads it whole,
    // then closes the connection without a word. To libcurl that looks like a connection that died
    // while idle, and it would send the request again on a new one: fine for a method that may run
    // twice, a second payment for one that may not.
    const struct {
        const char* method;
        std::size_t received;
        std::optional<std::string> text; // nothing: not answered
    } cases[] = {{"POST", 2, std::nullopt},
                 {"PATCH", 2, std::nullopt},
                 {"GET", 3, "answered"},
                 {"PUT", 3, "answered"}};
    // Each case has its server; a dropped connection holds its server's stop for the keep-alive
    // period, so they all stop together at the end.
    std::list<std::atomic<int>> arrivals;
    std::list<LoopbackServer> servers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // A fresh transport per case, so no kept-alive connection from an earlier case is reused.
        env.useRealTransport(); // no connection from the case before
        auto& arrived = arrivals.emplace_back(0);
        auto& server = servers.emplace_back(std::vector<std::pair<std::string, LoopbackServer::Handler>>{
            {"/x", [&arrived](const auto& request, auto& response) {
                 // The first request is answered. The second one's connection is dropped after it
                 // was read in full, and any resend on a new connection is answered.
                 if (++arrived == 2) {
                     ASSERT_TRUE(cardservice::dropConnection(request));
                     return;
                 }
                 response.set_content("answered", "text/plain");
             }}});
        net::Request request = post(server.url("/x"));
        request.method = c.method;
        request.encoding =
            c.method == std::string("GET") ? net::ParameterEncoding::url : net::ParameterEncoding::json;
        const auto first = nettest::awaitText(env, request);
        ASSERT_TRUE(first);
        ASSERT_EQ(first->text, "answered");
        const auto second = nettest::awaitText(env, request);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->text, c.text);
        if (!c.text) {
            EXPECT_EQ(second->error, net::errorText::connectionLost);
            EXPECT_EQ(second->status, 0);
        }
        const auto seen = server.seen();
        // POST and PATCH arrive twice, because the dropped request was not resent. GET and PUT
        // arrive three times, because the resend was answered.
        ASSERT_EQ(seen.size(), c.received);
        // The second request must use the first one's kept-alive connection, or the drop would not
        // look like an idle connection dying.
        EXPECT_EQ(seen[1].remotePort, seen[0].remotePort) << "the second request reused the connection";
    }
}

TEST_F(CurlTransportTest, AFoldedLineOpeningARepliesHeadersLeavesTheLastReplyAlone) {
    // A header name with a leading space is sent first, right after the status line: a folded
    // line with no header of its own reply to continue. The reply before it had headers.
    auto& server = serve({{"/plain",
                           [](const auto&, auto& response) {
                               response.set_header("X-Last", "of the reply before");
                               response.set_content("plain", "text/plain");
                           }},
                          {"/folded", [](const auto&, auto& response) {
                               response.set_header(" folded", "line");
                               response.set_content("folded", "text/plain");
                           }}});
    const struct {
        const char* path;
        std::optional<std::string> text;
    } cases[] = {{"/plain", "plain"}, {"/folded", std::nullopt}, {"/plain", "plain"}}; // nothing: failed
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto reply = nettest::awaitText(env, post(server.url(c.path)));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->text, c.text);
        EXPECT_EQ(reply->error.has_value(), !c.text.has_value());
    }
}

// All five requests are sent before the queue is pumped, so they are in flight together. Each
// completion stores its text under the index it captured by value, and each index must get back
// its own path's number.
TEST_F(CurlTransportTest, SeveralRequestsInFlightAllComplete) {
    auto& server = serve({{"/echo/(\\d+)", [](const auto& request, auto& response) {
                               response.set_content(request.matches[1], "text/plain");
                           }}});
    std::map<int, std::string> replies;
    for (int i = 0; i < 5; ++i) {
        net::HttpClient::shared().responseText(
            post(server.url("/echo/" + std::to_string(i))),
            [&, i](net::TextReply r) { replies[i] = r.text.value_or("-"); });
    }
    ASSERT_TRUE(env.runUntil([&] { return replies.size() == 5; }));
    for (const auto& [index, text] : replies) {
        EXPECT_EQ(text, std::to_string(index));
    }
}

TEST_F(CurlTransportTest, HttpsVerifiesThePeerAgainstTheTrustAnchors) {
    const auto service = nettest::SelfSignedCertificate::create(env.dataFolder(), "service");
    const auto stranger = nettest::SelfSignedCertificate::create(env.dataFolder(), "stranger");
    // Passing a certificate and a key makes the loopback server speak HTTPS with that self-signed
    // certificate.
    auto& server = this->server.emplace(
        std::vector<std::pair<std::string, LoopbackServer::Handler>>{
            {"/x", [](const auto&, auto& response) { response.set_content("secure", "text/plain"); }}},
        service.certificateFile, service.keyFile);
    struct Case {
        const char* name;
        net::CurlTransport::Settings settings;
        bool trusted;
    };
    // Only an anchor matching the service's certificate, from a file or as PEM in memory, lets the
    // reply through. System anchors alone, or another self-signed certificate, fail with
    // secureConnectionFailed and status 0.
    const std::vector<Case> cases = {
        {"anchor file", {service.certificateFile.string(), std::nullopt}, true},
        {"anchor PEM in memory", {std::nullopt, service.certificatePem}, true},
        {"system anchors only", {}, false},
        {"another certificate as anchor", {stranger.certificateFile.string(), std::nullopt}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.useRealTransport(c.settings);
        const auto reply = nettest::awaitText(env, post(server.url("/x")));
        ASSERT_TRUE(reply);
        if (c.trusted) {
            EXPECT_EQ(reply->text, "secure");
            EXPECT_EQ(reply->status, 200);
        } else {
            EXPECT_FALSE(reply->text);
            EXPECT_EQ(reply->error, net::errorText::secureConnectionFailed);
            EXPECT_EQ(reply->status, 0);
        }
    }
}

// Removes the transport while the slow handler holds a request. The completion must never run, and
// the copy of captured it held must be released, so use_count falls back to 1.
TEST_F(CurlTransportTest, DestroyingTheTransportDropsRequestsInFlight) {
    auto& server = serve({{"/slow", slow()}});
    auto captured = std::make_shared<int>(0);
    bool called = false;
    net::HttpClient::shared().responseText(post(server.url("/slow")),
                                           [&called, captured](net::TextReply) { called = true; });
    ASSERT_TRUE(env.runUntil([&] { return arrived.load(); }));
    net::HttpClient::shared().setTransport(nullptr);
    release = true;
    env.runUntilIdle();
    EXPECT_FALSE(called);
    EXPECT_EQ(captured.use_count(), 1) << "the dropped completion is released";
}

TEST_F(CurlTransportTest, AReplyBodyBeyondTheLimitFailsTheRequest) {
    // 1 MiB, the limit in the first three cases.
    constexpr std::size_t kLimit = 1 << 20;
    std::atomic<std::size_t> streamed = 0;
    // "/declared/N" sends N bytes with a Content-Length; "/streamed/N" sends them in chunks.
    auto& server =
        serve({{R"(/(declared|streamed)/(\d+))", [&streamed](const auto& request, auto& response) {
                    const std::size_t size = std::stoull(request.matches[2]);
                    if (request.matches[1] == "declared") {
                        response.set_content(std::string(size, 'A'), "text/plain");
                        return;
                    }
                    response.set_chunked_content_provider(
                        "text/plain", [size, &streamed](std::size_t, httplib::DataSink& sink) {
                            // Sends pieces of 64 KiB, or whatever is left. It stops when the sink
                            // refuses a write, which happens once the client has given up.
                            const std::string piece(std::min<std::size_t>(64 << 10, size - streamed), 'A');
                            if (!sink.write(piece.data(), piece.size())) {
                                return false;
                            }
                            streamed += piece.size();
                            if (streamed == size) {
                                sink.done();
                            }
                            return true;
                        });
                }}});
    // A body of exactly the limit is accepted. One byte more fails with tooLarge, whether the size
    // is declared up front or streamed in chunks.
    const struct {
        std::string path;
        std::size_t limit;
        bool accepted;
    } cases[] = {
        {"/declared/" + std::to_string(kLimit), kLimit, true},
        {"/declared/" + std::to_string(kLimit + 1), kLimit, false},
        {"/streamed/" + std::to_string(kLimit + 1), kLimit, false},
        // A gigabyte against the default limit: refused long before it is all sent.
        {"/streamed/" + std::to_string(std::size_t{1} << 30), net::CurlTransport::Settings{}.maximumReplyBody,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The counter is shared by every case, so it is reset before each request.
        streamed = 0;
        net::CurlTransport::Settings settings;
        settings.maximumReplyBody = c.limit;
        env.useRealTransport(settings);
        const auto reply = nettest::awaitText(env, post(server.url(c.path)));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->text.has_value(), c.accepted);
        EXPECT_EQ(reply->error,
                  c.accepted ? std::nullopt : std::optional<std::string>(net::errorText::tooLarge));
        // Even the gigabyte case must stop before 512 MiB has been streamed, which shows the
        // transport aborts early instead of reading the whole body.
        EXPECT_LT(streamed, std::size_t{1} << 29);
    }
}

} // namespace
