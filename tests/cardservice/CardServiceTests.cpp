/*
 * Exercises the card service running in ServiceFixture, through its ServiceClient. The tests cover
 * the published host settings and keys, start-up options for keys and port, and the checks on the
 * request target, token and tenant. They also cover the single error given for every body that
 * cannot be opened, and stopping and restarting the service. Most tests go through client call or
 * send, which seal an envelope; others post raw bodies with hand-built headers to reach inputs the
 * client would never produce. The request log and the card state show whether an operation
 * actually ran.
 */
#include "ServiceFixture.h"

#include "cardservice/Protocol.h"
#include "crypto/Crypto.h"

#include <gmock/gmock.h>

#include <atomic>
#include <regex>
#include <thread>

namespace cardservice::testing {
namespace {

using foundation::Json;
using ::testing::HasSubstr;

class CardServiceTest : public ServiceFixture {};

TEST_F(CardServiceTest, PublishesHostSettingsThatMatchItsKeysAndAddress) {
    const HostSettings settings = service->hostSettings();
    // The pattern captures the port and a 32-character lowercase hex token that follows "sid=1|".
    const std::regex url(R"(http://127\.0\.0\.1:(\d+)/api/v1/card\?sid=1\|([0-9a-f]{32}))");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(settings.dynamicURLString, match, url)) << "URL has the wrong form";
    EXPECT_EQ(std::stoi(match[1]), service->port());
    EXPECT_EQ(settings.nuvTenantName, "ZEMORAK");
    EXPECT_EQ(settings.nuvCDParams.at("entityId"), service->state().card.entityId);
    // The published settings carry no certificate.
    EXPECT_FALSE(settings.certificatePem);

    // The app's private key and the service's public key agree on the secret the service uses.
    ASSERT_TRUE(settings.privateKeyString);
    const auto appPrivate = crypto::hexDecode(*settings.privateKeyString);
    const auto servicePublic = crypto::hexDecode(settings.serverPublicString);
    ASSERT_TRUE(appPrivate && servicePublic);
    // 65 bytes is an uncompressed P-256 public point. The 97-byte private form is that point
    // followed by the 32-byte scalar, the same layout that the wrong-scalar start-up case builds
    // from a public key plus 64 hex digits.
    EXPECT_EQ(appPrivate->size(), 97u);
    EXPECT_EQ(servicePublic->size(), 65u);
    EXPECT_TRUE(crypto::ecdhSharedSecret(*appPrivate, *servicePublic));
    // The reply's result must equal the fixture's preference configuration wrapped under
    // "preferenceConfig".
    EXPECT_EQ(client->call("fetchTenantConfig", {{"entityId", "ENT-100245"}}).value_or(Json()),
              Json({{"preferenceConfig", service->state().preferenceConfig}}));
}

TEST_F(CardServiceTest, UsesTheKeysItIsGiven) {
    const auto serviceKeys = crypto::generateP256KeyPair();
    const auto appKeys = crypto::generateP256KeyPair();
    ASSERT_TRUE(serviceKeys && appKeys);
    CardService::Options options;
    // The service is given its own private key and only the app's public key.
    options.servicePrivateKeyHex = crypto::hexEncode(serviceKeys->privateKey.span());
    options.appPublicKeyHex = crypto::hexEncode(appKeys->publicKey);
    start(options);

    HostSettings settings = service->hostSettings();
    EXPECT_EQ(settings.serverPublicString, crypto::hexEncode(serviceKeys->publicKey));
    EXPECT_FALSE(settings.privateKeyString) << "the service never knew the app's private key";
    // The app's private key never reached the service, so the test fills it in itself before
    // building a client from the published settings.
    settings.privateKeyString = crypto::hexEncode(appKeys->privateKey.span());
    const auto reply = ServiceClient(settings).call("fetchTenantConfig", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->contains("preferenceConfig"));
}

TEST_F(CardServiceTest, RefusesToStartWithKeysItCannotUse) {
    const auto p256 = crypto::generateP256KeyPair();
    ASSERT_TRUE(p256);
    const std::string goodPublic = crypto::hexEncode(p256->publicKey);
    const struct {
        const char* name;
        std::optional<std::string> servicePrivate;
        std::optional<std::string> appPublic;
    } cases[] = {
        {"service key not hex", "zz", std::nullopt},
        {"service key is a public key", goodPublic, std::nullopt},
        {"service key with a wrong scalar", goodPublic + std::string(64, '1'), std::nullopt},
        {"app key not hex", std::nullopt, "04xyz"},
        {"app key not a point", std::nullopt, "04" + std::string(128, '0')},
        {"app key truncated", std::nullopt, goodPublic.substr(0, 64)},
    };
    for (const auto& c : cases) {
        // The service is stopped before each attempt, so a failed start cannot be confused with an
        // instance that is still running.
        service->stop();
        CardService::Options options;
        options.servicePrivateKeyHex = c.servicePrivate;
        options.appPublicKeyHex = c.appPublic;
        EXPECT_FALSE(service->start(options)) << c.name;
        EXPECT_FALSE(service->running()) << c.name;
        // A refused start must leave an error message as well as a false result.
        EXPECT_FALSE(service->lastError().empty()) << c.name;
    }
}

TEST_F(CardServiceTest, ListensOnTheGivenPortOrSaysWhyItCannot) {
    const int taken = service->port();
    CardService::Options options;
    options.port = taken;
    const auto other = CardService::create();
    // A second instance cannot bind the port that is already in use, and must say why.
    EXPECT_FALSE(other->start(options));
    EXPECT_FALSE(other->lastError().empty());

    service->stop();
    // Once the port is free again, a restart with the same options binds it.
    start(options);
    EXPECT_EQ(service->port(), taken);
    EXPECT_TRUE(client->call("fetchTenantConfig", {{"entityId", "ENT-100245"}}));
}

TEST_F(CardServiceTest, AcceptsTheAddressInEveryFormTheClientMayWriteIt) {
    const std::string token = client->token();
    const httplib::Headers headers{{"TENANT", "ZEMORAK"}, {"randomtoken", token}};
    int written = 0;
    // The three targets are an escaped "?" and "|" in upper case, the same escapes in lower case,
    // and "=" escaped as well.
    for (const std::string& target : {"/api/v1/card%3Fsid=1%7C" + token, "/api/v1/card%3fsid=1%7c" + token,
                                      "/api/v1/card%3Fsid%3D1%7C" + token}) {
        // Each its own request: more digits of the fraction.
        const std::string requestId = ServiceClient::requestId() + std::to_string(++written);
        const std::string cipher =
            *client->seal(Json({{"request", {{"entityId", "ENT-100245"}, {"requestId", requestId}}},
                                {"endPoint", "fetchTenantConfig"},
                                {"deviceId", "d"}})
                              .dump());
        const std::string body = Json({{"encryptedReq", cipher}}).dump();
        const WireReply reply = client->post(target, body, headers);
        EXPECT_EQ(reply.status, 200) << target;
        // The reply must decrypt with the client's key, not merely return status 200.
        EXPECT_TRUE(client->open(reply.body)) << target;
    }
}

TEST_F(CardServiceTest, RejectsWrongTokensAndTenantsWith401) {
    const std::string token = client->token();
    // A wrong token of the same length, so the check cannot pass or fail on length alone.
    const std::string otherToken(token.size(), 'a');
    struct Case {
        const char* name;
        std::string target;
        SendOptions options;
    };
    const std::string goodTarget = client->escapedTarget();
    const Case cases[] = {
        {"header token differs", goodTarget, SendOptions::tokenHeader(otherToken)},
        {"header token missing", goodTarget, SendOptions::tokenHeader("")},
        {"header token is a prefix", goodTarget, SendOptions::tokenHeader(token.substr(0, 8))},
        {"tenant differs", goodTarget, SendOptions::tenantHeader("OTHERBANK")},
        {"tenant missing", goodTarget, SendOptions::tenantHeader("")},
        {"path token differs", "/api/v1/card%3Fsid=1%7C" + otherToken, {}},
        {"unknown session", "/api/v1/card%3Fsid=9%7C" + token, {}},
        {"no token in path", "/api/v1/card%3Fsid=1", {}},
        {"another path", "/api/v2/card%3Fsid=1%7C" + token, {}},
    };
    for (const auto& c : cases) {
        // The log is cleared per case, so the single entry afterwards belongs to this case's
        // request.
        service->requestLog().clear();
        // A block request would change the card's status, so a status still "ALLOWED" after the
        // reply shows the operation never ran.
        const std::string cipher = *client->seal(Json({{"request", {{"flag", "BL"}, {"requestId", "1.0"}}},
                                                       {"endPoint", "block"},
                                                       {"deviceId", "d"}})
                                                     .dump());
        httplib::Headers headers{{"randomtoken", c.options.token.value_or(token)}};
        // An empty tenant means the TENANT header is left out entirely. An empty token, by
        // contrast, is still sent as an empty header value.
        if (const std::string tenant = c.options.tenant.value_or("ZEMORAK"); !tenant.empty()) {
            headers.emplace("TENANT", tenant);
        }
        const WireReply reply = client->post(c.target, Json({{"encryptedReq", cipher}}).dump(), headers);
        EXPECT_EQ(reply.status, 401) << c.name;
        const auto error = reply.json();
        ASSERT_TRUE(error && error->is_object()) << c.name;
        EXPECT_EQ(error->value("errorCode", ""), protocol::error::kUnauthorised) << c.name;
        EXPECT_TRUE(error->contains("detailMessage")) << c.name;
        EXPECT_EQ(service->state().card.status, "ALLOWED") << c.name << ": the operation must not run";
        ASSERT_EQ(service->requestLog().size(), 1u) << c.name;
        EXPECT_EQ(service->requestLog().entries().front().status, 401) << c.name;
    }
}

TEST_F(CardServiceTest, AnswersEveryBodyItCannotOpenAlikeWithAPlainJsonError) {
    const auto sealed = [&](const Json& envelope) { return *client->seal(envelope.dump()); };
    const Json request{{"entityId", "ENT-100245"}, {"requestId", ServiceClient::requestId()}};
    const Json envelope{{"request", request}, {"endPoint", "cardDetails"}, {"deviceId", "d"}};
    // A captured request changed in its second last block: the last block's padding survives a
    // flip of its first byte and breaks with a flip of its last.
    const auto tampered = [&](std::size_t byteOfBlock) {
        // Flips byte k of the 16-byte block before the last one. For a 64-byte cipher text, k = 0
        // flips index 32 and k = 15 flips index 47.
        auto cipher = *crypto::base64Decode(sealed(envelope));
        cipher[cipher.size() - 32 + byteOfBlock] ^= 0x01;
        return crypto::base64Encode(cipher);
    };
    const std::string failures[] = {
        "",                                // empty cipher text
        "%%%",                             // not Base64
        "AAAA",                            // Base64 but not whole blocks
        tampered(0),                       // padding intact, text garbled
        tampered(15),                      // padding broken
        *client->seal("hello"),            // sealed text that is not JSON
        *client->seal("{\"a\":\"\xff\"}"), // not UTF-8
        sealed(Json::array({1, 2})),       // JSON that is not an envelope
        sealed({{"request", request}, {"deviceId", "d"}}),
        sealed({{"request", "x"}, {"endPoint", "cardDetails"}, {"deviceId", "d"}}),
        sealed({{"request", {{"entityId", "ENT-100245"}}}, {"endPoint", "cardDetails"}, {"deviceId", "d"}}),
        sealed({{"request", request}, {"endPoint", "cardDetails"}}),
    };
    // The empty cipher text sets the reference reply: status 400 with an object naming the
    // malformed-request code.
    const WireReply first = client->send("ignored", Json::object(), SendOptions::cipherText(failures[0]));
    EXPECT_EQ(first.status, 400);
    const auto error = first.json();
    ASSERT_TRUE(error && error->is_object());
    EXPECT_EQ(error->value("errorCode", ""), protocol::error::kMalformedRequest);
    EXPECT_TRUE(error->contains("detailMessage"));
    for (const auto& failure : failures) {
        const WireReply reply = client->send("ignored", Json::object(), SendOptions::cipherText(failure));
        // Every failure must give the same status and byte-for-byte the same body, so a reply
        // never shows which check failed.
        EXPECT_EQ(reply.status, first.status) << failure;
        EXPECT_EQ(reply.body, first.body) << failure;
    }
    const httplib::Headers headers{{"TENANT", "ZEMORAK"}, {"randomtoken", client->token()}};
    // Raw bodies that fail before any decryption must give the same reply as well.
    for (const std::string body : {"{not json", R"({"other":"x"})", R"({"encryptedReq":7})"}) {
        const WireReply reply = client->post(client->escapedTarget(), body, headers);
        EXPECT_EQ(reply.status, first.status) << body;
        EXPECT_EQ(reply.body, first.body) << body;
    }
    const WireReply unknown =
        client->send("ignored", Json::object(),
                     SendOptions::cipherText(
                         sealed({{"request", request}, {"endPoint", "transferMoney"}, {"deviceId", "d"}})));
    // Only an envelope that decrypts and parses gets a distinct answer: an unknown endpoint gives
    // 404.
    EXPECT_EQ(unknown.status, 404) << "an envelope that opens names what it asks for";
}

TEST_F(CardServiceTest, AnswersOtherMethodsWith405) {
    httplib::Client http(client->baseUrl());
    const auto reply = http.Get(client->escapedTarget());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 405);
    EXPECT_TRUE(foundation::parseJson(reply->body).value_or(Json()).contains("errorCode"));
    // A rejected method is still logged once, with its method name.
    ASSERT_EQ(service->requestLog().size(), 1u);
    EXPECT_EQ(service->requestLog().entries().front().method, "GET");
}

TEST_F(CardServiceTest, FetchQnaNeedsNoDeviceId) {
    // The request is sent without a device id and must still succeed.
    const WireReply reply = client->send("fetchQna", {{"entityId", "ENT-100245"}}, SendOptions::noDeviceId());
    ASSERT_EQ(reply.status, 200);
    const auto questions = client->open(reply.body);
    ASSERT_TRUE(questions);
    EXPECT_EQ(questions->at("result").at("question").size(), service->state().questions.size());
}

TEST_F(CardServiceTest, StopEndsARequestThatIsStillBeingDelayed) {
    service->setFault("cardDetails", Fault::delayed(std::chrono::minutes(5)));
    // answered starts true, so only a send that returns without an answer can make it false.
    std::atomic<bool> answered{true};
    std::thread waiting([&] {
        answered = client->send("cardDetails", {{"entityId", "ENT-100245"}}).answered;
    });
    // Waiting until the request is logged ensures the stop happens while the delayed request is
    // still being held.
    ASSERT_TRUE(environment.runUntil([&] { return service->requestLog().size() == 1; }));
    service->stop();
    // join waits for the send to return before its result is read.
    waiting.join();
    EXPECT_FALSE(answered) << "a stopping service drops what it still holds";
    EXPECT_FALSE(service->running());
}

TEST_F(CardServiceTest, ServesAgainAfterARestartWithTheSameState) {
    // Flag "L" locks the card, using a one-time code issued by the fixture.
    ASSERT_TRUE(client->call(
        "block", {{"flag", "L"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}, {"otp", issueOtp()}}));
    // Restarts the service; the card read afterwards must still show the lock.
    start();
    const auto card = client->call("cardDetails", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(card);
    EXPECT_EQ(card->at("result").at("status"), "LOCKED");
}

} // namespace
} // namespace cardservice::testing
