/*
 * Checks how the shared HttpClient turns requests into transport calls and raw responses into
 * replies, using the scripted transport that each TestEnvironment supplies in place of the
 * network. Each table test makes a fresh environment per case, drives one request through
 * `responseText` or the `nettest` await helpers, and compares the reply's text or value, error and
 * status. The later tests use the transport's `answer`, `enqueue` and `pending` to control when
 * and in what order replies arrive. They also check that completions only run when the environment
 * runs its main queue.
 */
#include "Await.h"
#include "net/HttpClient.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using foundation::Json;
using net::errorText::emptyBody;
using net::errorText::unauthenticated;

// Only url, parameters and headers are set, so method and encoding keep the Request defaults; the
// first test's cases show that those defaults send a JSON body.
net::Request post(const std::string& url, Json parameters = Json::object(), net::Headers headers = {}) {
    net::Request request;
    request.url = url;
    request.parameters = std::move(parameters);
    request.headers = std::move(headers);
    return request;
}

// The fourth field stays empty here; the transport failure case below shows that it carries a
// transport error text.
net::RawResponse response(int status, std::string body, net::Headers headers = {}) {
    return {status, std::move(body), std::move(headers), std::nullopt};
}

// Content-Type is appended after the caller's headers, whose order is kept. A URL-encoded GET
// sends no body and ignores its parameters.
TEST(HttpClient, BuildsTheWireRequestWithJsonBodyAndHeadersInOrder) {
    struct Case {
        const char* name;
        net::Request request;
        std::optional<std::string> body;
        net::Headers headers;
    };
    // The percent escapes must reach the transport exactly as given, since `sent[0].url` is
    // compared with the request's own url.
    const std::string url = "https://service.example/api%3Fx=1%7Cab12";
    net::Request get = post(url + "?a=1", Json{{"ignored", true}}, {{"Accept", "text/plain"}});
    get.method = "GET";
    get.encoding = net::ParameterEncoding::url;
    // The fourth case shows that the existing Content-Type is found regardless of case, because a
    // lowercase `content-type` stops the JSON one being added.
    const std::vector<Case> cases = {
        {"json body, Content-Type added last",
         post(url, Json{{"encryptedReq", "QUJD"}, {"n", 1}}, {{"TENANT", "t"}, {"randomtoken", "ab12"}}),
         R"({"encryptedReq":"QUJD","n":1})",
         {{"TENANT", "t"}, {"randomtoken", "ab12"}, {"Content-Type", "application/json"}}},
        {"empty parameters send an empty object", post(url), "{}", {{"Content-Type", "application/json"}}},
        {"null parameters send an empty object",
         post(url, Json()),
         "{}",
         {{"Content-Type", "application/json"}}},
        {"a caller's content type is kept, not doubled",
         post(url, Json::object(), {{"content-type", "text/x"}}),
         "{}",
         {{"content-type", "text/x"}}},
        {"url encoding sends no body", get, std::nullopt, {{"Accept", "text/plain"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new environment per case keeps the transport's request log to this case's single
        // request.
        ui::testing::TestEnvironment env;
        net::HttpClient::shared().responseText(c.request, [](net::TextReply) {});
        // The log is read without running the queue, so the request has already reached the
        // transport when `responseText` returns.
        const auto sent = env.scriptedTransport().requests();
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].url, c.request.url);
        EXPECT_EQ(sent[0].method, c.request.method);
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].headers, c.headers);
    }
}

TEST(HttpClient, RefusesRequestsThatCannotBeSentWithoutTouchingTheTransport) {
    struct Case {
        const char* name;
        net::Request request;
        const char* error;
    };
    // The method and header value contain line breaks and the header name contains a blank. Each
    // must end in `malformedRequest` before anything is sent.
    net::Request badMethod = post("http://127.0.0.1/x");
    badMethod.method = "POST /evil HTTP/1.1\r\n";
    net::Request badHeader =
        post("http://127.0.0.1/x", Json::object(), {{"randomtoken", "a\r\nX-Injected: 1"}});
    net::Request badName = post("http://127.0.0.1/x", Json::object(), {{"Bad Name", "v"}});
    const std::vector<Case> cases = {
        {"empty url", post(""), net::errorText::unsupportedURL},
        {"no scheme", post("service.example/api"), net::errorText::unsupportedURL},
        {"relative path", post("/Zorvik/bitUrl/v2/bitUrl"), net::errorText::unsupportedURL},
        {"other scheme", post("ftp://127.0.0.1/file"), net::errorText::unsupportedURL},
        {"no host", post("http://"), net::errorText::unsupportedURL},
        {"space in host", post("https://exa mple.com/"), net::errorText::unsupportedURL},
        {"parameters with no JSON form", post("http://127.0.0.1/x", Json{{"t", "\xff\xfe"}}),
         net::errorText::parametersNotEncodable},
        {"method that is not a token", badMethod, net::errorText::malformedRequest},
        {"header value with a line break", badHeader, net::errorText::malformedRequest},
        {"header name with a blank", badName, net::errorText::malformedRequest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        const auto reply = nettest::awaitText(env, c.request);
        // Asserted first so that the dereferences below cannot touch an empty reply.
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->text);
        EXPECT_EQ(reply->error, c.error);
        EXPECT_EQ(reply->status, 0);
        // Refusal happens before the transport, so its log stays empty even though the reply
        // arrives.
        EXPECT_TRUE(env.scriptedTransport().requests().empty());
    }
}

// Statuses are never turned into errors, so any nonempty body comes back as text. An empty body is
// an error unless the status is 204 or 205. An empty body with a challenge header becomes
// `unauthenticated`.
TEST(HttpClient, JudgesTextRepliesWithoutValidatingStatuses) {
    struct Case {
        const char* name;
        net::RawResponse raw;
        std::optional<std::string> text;
        std::optional<std::string> error;
        int status;
    };
    // The header name is lowercase here but mixed case in the JSON test, and both give
    // `unauthenticated`, so the lookup ignores case.
    const net::Headers challenge = {{"www-authenticate", "Basic realm=\"cards\""}};
    const std::vector<Case> cases = {
        {"200 body", response(200, "QUJD"), "QUJD", std::nullopt, 200},
        {"401 body", response(401, "denied"), "denied", std::nullopt, 401},
        {"500 json error body", response(500, R"({"errorCode":"E1"})"), R"({"errorCode":"E1"})", std::nullopt,
         500},
        {"401 body with a challenge is still text", response(401, "x", challenge), "x", std::nullopt, 401},
        {"empty 401", response(401, ""), std::nullopt, emptyBody, 401},
        {"empty 401 with a challenge", response(401, "", challenge), std::nullopt, unauthenticated, 401},
        {"empty 200", response(200, ""), std::nullopt, emptyBody, 200},
        {"empty 204", response(204, ""), "", std::nullopt, 204},
        {"empty 205", response(205, ""), "", std::nullopt, 205},
        {"not UTF-8", response(200, "ok \xc3\x28 tail"), std::nullopt, net::errorText::notText, 200},
        {"UTF-8 text", response(200, "caf\xc3\xa9"), "caf\xc3\xa9", std::nullopt, 200},
        {"transport failure",
         {0, "", {}, net::errorText::cannotConnect},
         std::nullopt,
         net::errorText::cannotConnect,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        env.scriptedTransport().enqueue(c.raw);
        const auto reply = nettest::awaitText(env, post("http://127.0.0.1/x"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->text, c.text);
        EXPECT_EQ(reply->error, c.error);
        EXPECT_EQ(reply->status, c.status);
    }
}

// Any top-level JSON value is accepted, including a bare string or number. A non-JSON body is
// `notJson` whatever the status, and an empty 204 decodes to a null Json rather than an error.
TEST(HttpClient, DecodesJsonRepliesWithFragmentsAllowed) {
    struct Case {
        const char* name;
        net::RawResponse raw;
        std::optional<Json> value;
        std::optional<std::string> error;
    };
    const std::vector<Case> cases = {
        {"object", response(200, R"({"result":{"url":"u"}})"), Json{{"result", {{"url", "u"}}}},
         std::nullopt},
        {"array", response(200, R"(["a",1])"), Json::array({"a", 1}), std::nullopt},
        {"text fragment", response(200, R"("fragment")"), Json("fragment"), std::nullopt},
        {"number fragment", response(200, "42"), Json(42), std::nullopt},
        {"malformed", response(200, "{\"a\":"), std::nullopt, net::errorText::notJson},
        {"not JSON at all", response(500, "Internal error"), std::nullopt, net::errorText::notJson},
        {"empty", response(200, ""), std::nullopt, emptyBody},
        {"empty 204 is null", response(204, ""), Json(), std::nullopt},
        {"empty 401 with a challenge", response(401, "", {{"WWW-Authenticate", "Bearer"}}), std::nullopt,
         unauthenticated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        env.scriptedTransport().enqueue(c.raw);
        const auto reply = nettest::awaitJson(env, post("http://127.0.0.1/x"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->value, c.value);
        EXPECT_EQ(reply->error, c.error);
        // The reply status is always the raw one, including 500 for a body that fails to decode.
        EXPECT_EQ(reply->status, c.raw.status);
    }
}

TEST(HttpClient, DeliversOnTheMainQueueOnlyWhenItRuns) {
    ui::testing::TestEnvironment env;
    std::optional<std::thread::id> ranOn;
    net::HttpClient::shared().responseText(post("http://127.0.0.1/x"),
                                           [&](net::TextReply) { ranOn = std::this_thread::get_id(); });
    // Index 0 is the one request sent so far. Answering from another thread only queues the
    // completion.
    std::thread answering([&] { env.scriptedTransport().answer(0, response(200, "late")); });
    answering.join();
    // Checked after join, so the answer has fully happened and still no completion ran.
    EXPECT_FALSE(ranOn) << "delivered outside the main queue";
    // `runUntil` returns true once the predicate holds, and the completion then runs on the test's
    // own thread.
    ASSERT_TRUE(env.runUntil([&] { return ranOn.has_value(); }));
    EXPECT_EQ(*ranOn, std::this_thread::get_id());
}

TEST(HttpClient, EvenARefusedUrlIsDeliveredLaterOnTheMainQueue) {
    ui::testing::TestEnvironment env;
    bool called = false;
    // `post("")` is refused without touching the transport, yet the completion still waits for the
    // queue.
    net::HttpClient::shared().responseText(post(""), [&](net::TextReply) { called = true; });
    EXPECT_FALSE(called);
    env.runUntilIdle();
    EXPECT_TRUE(called);
}

TEST(HttpClient, RepliesAnsweredOutOfOrderReachTheirOwnCompletions) {
    ui::testing::TestEnvironment env;
    auto& transport = env.scriptedTransport();
    std::vector<std::string> arrived;
    // `name` is a copy for each iteration, so each completion captures its own label.
    for (const std::string name : {"first", "second", "third"}) {
        net::HttpClient::shared().responseText(
            post("http://127.0.0.1/" + name),
            [&arrived, name](net::TextReply r) { arrived.push_back(name + ":" + r.text.value_or("-")); });
    }
    // `pending` lists unanswered request indices in the order the requests were sent.
    EXPECT_EQ(transport.pending(), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(transport.answer(2, response(200, "c")));
    EXPECT_TRUE(transport.answer(0, response(200, "a")));
    env.runUntilIdle();
    // Completions arrive in the order of answering, not of sending, and each goes to its own
    // request.
    EXPECT_EQ(arrived, (std::vector<std::string>{"third:c", "first:a"}));
    EXPECT_EQ(transport.pending(), (std::vector<std::size_t>{1}));
    // `answer` returns false for an index that was already answered or was never sent, such as 7.
    EXPECT_FALSE(transport.answer(0, response(200, "again"))) << "a request is answered once";
    EXPECT_FALSE(transport.answer(7, response(200, "none")));
    EXPECT_TRUE(transport.answer(1, response(200, "b")));
    env.runUntilIdle();
    EXPECT_EQ(arrived, (std::vector<std::string>{"third:c", "first:a", "second:b"}));
    EXPECT_EQ(transport.requests()[1].url, "http://127.0.0.1/second");
}

// Canned responses are used first in, first out by the next requests. The third request finds none
// left and stays pending as index 2, although all three are logged.
TEST(HttpClient, CannedResponsesAnswerTheNextRequestsInTurn) {
    ui::testing::TestEnvironment env;
    auto& transport = env.scriptedTransport();
    transport.enqueue(response(200, "one"));
    transport.enqueue(response(500, "two"));
    std::vector<std::string> arrived;
    for (int i = 0; i < 3; ++i) {
        net::HttpClient::shared().responseText(post("http://127.0.0.1/x"), [&](net::TextReply r) {
            arrived.push_back(std::to_string(r.status) + ":" + r.text.value_or("-"));
        });
    }
    env.runUntilIdle();
    EXPECT_EQ(arrived, (std::vector<std::string>{"200:one", "500:two"}));
    EXPECT_EQ(transport.pending(), (std::vector<std::size_t>{2}));
    EXPECT_EQ(transport.requests().size(), 3U);
}

} // namespace
