/*
 * Checks CardServiceRequester. It builds a card-service request from the shared entry object's
 * tenant, parameters, keys and service URL, seals it into an envelope and posts it. It also opens
 * sealed replies back into records. The fixture fills the shared entry with one fresh P-256 key
 * pair for the app and one for the service. It keeps a codec built from the service's private key
 * and the app's public key, so a test can open what the requester sends and seal replies for it to
 * read. Requests go to a scripted transport, and the tests inspect what it captures. Bad input
 * stops a send before anything goes out and is reported through a SendOutcome and one console
 * line.
 */
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/service/StringExtension.h"
#include "ServiceRecorder.h"
#include "TestKeys.h"
#include "cardservice/EnvelopeCodec.h"
#include "foundation/Console.h"
#include "net/Reachability.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace quelvarin;
using foundation::Json;
using servicetest::HexKeyPair;
using SendOutcome = CardServiceRequester::SendOutcome;

// The text after the first bar is the random token sent as a header. In the URL actually posted,
// the question mark and the bar are percent-encoded.
constexpr const char* serviceUrl = "https://svc.example/api?sid=1|tok123";

// Builds the service side of the exchange: it opens what the app sealed and seals replies the app
// can open. Both hex strings must decode and form usable keys, as the dereferences assume.
cardservice::EnvelopeCodec codecFor(const HexKeyPair& service, const HexKeyPair& app) {
    return *cardservice::EnvelopeCodec::forKeys(*crypto::hexDecode(service.privateKey),
                                                *crypto::hexDecode(app.publicKey));
}

struct RequesterTest : ::testing::Test {
    RequesterTest() {
        auto& entry = *NuvCD::shared();
        entry.nuvTenantName() = "ZEMORAK";
        entry.nuvCDParams() = Json{{"entityId", "ENT-1"}, {"kitNo", "KIT-9"}};
        entry.privateKeyString() = app.privateKey;
        entry.serverPublicString() = service.publicKey;
        entry.dynamicURLString() = serviceUrl;
        // The requester takes its keys and URL from the entry object when it is built, so the
        // entry must be filled before this call.
        requester = CardServiceRequester::fromEntryObject();
        // Only what the test itself causes is read from the console.
        foundation::Console::shared().clear();
    }

    /// The envelope as the card service reads it, with its own codec.
    Json sentEnvelope() {
        // The body of the latest captured request must be a JSON object whose single key,
        // encryptedReq, holds the sealed text.
        const auto body = foundation::parseJson(env.scriptedTransport().requests().back().body.value_or(""));
        EXPECT_TRUE(body && body->is_object() && body->size() == 1u);
        const auto plain = codec.open(body->value("encryptedReq", ""));
        EXPECT_TRUE(plain);
        // Returns a null Json when any step fails, so a later comparison fails rather than
        // crashing.
        return foundation::parseJson(plain.value_or("")).value_or(Json());
    }

    ui::testing::TestEnvironment env;
    HexKeyPair service = servicetest::p256KeyPair();
    HexKeyPair app = servicetest::p256KeyPair();
    // Declared after service and app because members are set up in declaration order, and the
    // codec needs both key pairs.
    cardservice::EnvelopeCodec codec = codecFor(service, app);
    CardServiceRequester requester;
    servicetest::Recorder recorder;
};

TEST_F(RequesterTest, TheSharedBuilderSendsEntityIdAndRequestIdInTheEnvelope) {
    // Fixing the clock fixes the request id. 1700000000.0 seconds is 1700000000000 milliseconds,
    // written as "1700000000000.0".
    env.clock().set(1700000000.0);
    ASSERT_EQ(requester.sendApiRequest("fetchTenantConfig", recorder.completion()), SendOutcome::sent);
    const auto sent = env.scriptedTransport().requests().back();
    EXPECT_EQ(sent.url, "https://svc.example/api%3Fsid=1%7Ctok123");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.headers,
              (net::Headers{
                  {"TENANT", "ZEMORAK"}, {"Content-Type", "application/json"}, {"randomtoken", "tok123"}}));
    const Json envelope = sentEnvelope();
    const auto deviceID = NuvBundle::shared().deviceID();
    ASSERT_TRUE(deviceID);
    // The inner request carries only entityId and requestId, not kitNo. The endpoint name and the
    // bundle's device id sit beside it.
    EXPECT_EQ(envelope, (Json{{"request", {{"entityId", "ENT-1"}, {"requestId", "1700000000000.0"}}},
                              {"endPoint", "fetchTenantConfig"},
                              {"deviceId", *deviceID}}));
}

TEST_F(RequesterTest, EntityIdKeepsItsJsonTypeAndIsEmptyWithoutOne) {
    const struct {
        Json parameters;
        Json entityId;
    } cases[] = {
        {Json{{"entityId", 42}}, 42},
        {Json{{"entityId", "ENT-7"}, {"kitNo", "K"}}, "ENT-7"},
        {Json{{"kitNo", "K"}}, ""},
        {Json::object(), ""},
    };
    for (const auto& c : cases) {
        NuvCD::shared()->nuvCDParams() = c.parameters;
        ASSERT_EQ(requester.sendApiRequest("validateDevice", recorder.completion()), SendOutcome::sent);
        const Json request = sentEnvelope()["request"];
        EXPECT_EQ(request.size(), 2u) << request.dump();
        EXPECT_EQ(request["entityId"], c.entityId);
        // hostParameters returns the entry's parameters unchanged in every case. A missing
        // entityId is sent as empty text, and a number keeps its JSON type.
        EXPECT_EQ(CardServiceRequester::hostParameters(), c.parameters);
    }
    // With no parameters at all, hostParameters falls back to an empty object and entityId to
    // empty text.
    NuvCD::shared()->nuvCDParams().reset();
    EXPECT_EQ(CardServiceRequester::hostParameters(), Json::object());
    EXPECT_EQ(CardServiceRequester::entityId(), "");
}

TEST_F(RequesterTest, RequestIdIsTheShortestRoundTripWithAFraction) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {1700000000.0, "1700000000000.0"},
        {1742469600.0, "1742469600000.0"},
        {1700000000.0625, "1700000000062.5"},
        {1.25, "1250.0"},
        {0.0005, "0.5"},
        {0, "0.0"},
    };
    // The id is the time in milliseconds with at least one fractional digit. For example, 1.25 s
    // gives 1250 ms, written "1250.0", and 0.0005 s gives "0.5".
    for (const auto& c : cases) {
        EXPECT_EQ(CardServiceRequester::requestId(foundation::Date(c.seconds)), c.text);
    }
}

TEST_F(RequesterTest, TheRandomTokenIsTheTextAfterTheFirstBar) {
    const struct {
        std::optional<std::string> url;
        const char* token;
    } cases[] = {
        {"https://s.example/a?x=1|ab12", "ab12"},
        {"https://s.example/a|tok|rest|more", "tok"},
        {"https://s.example/a|", ""},
        {"https://s.example/a||x", ""},
        {"https://s.example/a", ""},
        {"", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // The token runs from the first bar up to the next bar. So "a|tok|rest" gives "tok", while
        // a bar followed directly by another bar or by nothing gives empty text.
        EXPECT_EQ(CardServiceRequester::randomToken(c.url), c.token) << c.url.value_or("(none)");
    }
}

TEST_F(RequesterTest, AnOperationMayLeaveOutTheDeviceAndChooseItsPath) {
    // The options argument lets an operation leave deviceId out of the envelope or name its own
    // path.
    ASSERT_EQ(requester.send("fetchQna", Json{{"entityId", "ENT-1"}}, recorder.completion(),
                             {.sendsDeviceId = false}),
              SendOutcome::sent);
    const Json questions = sentEnvelope();
    EXPECT_FALSE(questions.contains("deviceId"));
    EXPECT_EQ(questions["endPoint"], "fetchQna");

    ASSERT_EQ(requester.send("fetchTransactions", Json{{"parentEntityId", "ENT-1"}, {"pageNumber", 0}},
                             recorder.completion(), {.path = fetchTransactionsPath}),
              SendOutcome::sent);
    // Even with fetchTransactionsPath named, the posted URL stays the service URL, and deviceId is
    // sent by default.
    EXPECT_EQ(env.scriptedTransport().requests().back().url, "https://svc.example/api%3Fsid=1%7Ctok123");
    EXPECT_TRUE(sentEnvelope().contains("deviceId"));
}

TEST_F(RequesterTest, ACallerBuiltRequestGetsAFreshRequestIdAndStaysSecret) {
    // The request starts from the entry's parameters, so kitNo travels along. The stale requestId
    // it carries is replaced when it is sent.
    Json inner = *NuvCD::shared()->nuvCDParams();
    inner["requestId"] = "stale";
    inner["pin"] = "8642";
    ASSERT_EQ(requester.send("setPin", inner, recorder.completion()), SendOutcome::sent);
    const Json request = sentEnvelope()["request"];
    EXPECT_EQ(request["requestId"], CardServiceRequester::requestId());
    EXPECT_EQ(request["kitNo"], "KIT-9");
    // The PIN appears only inside the sealed envelope and never in the posted body text.
    EXPECT_EQ(env.scriptedTransport().requests().back().body->find("8642"), std::string::npos);
}

TEST_F(RequesterTest, UnusableInputStopsTheOperationBeforeSending) {
    const HexKeyPair p384 = servicetest::p384KeyPair();
    const HexKeyPair otherP384 = servicetest::p384KeyPair();
    const struct {
        const char* name;
        std::function<void(CardServiceRequester&)> change;
        SendOutcome outcome;
        const char* line;
    } cases[] = {
        {"no parameters", [](auto&) { NuvCD::shared()->nuvCDParams().reset(); }, SendOutcome::noParameters,
         "no request parameters"},
        {"parameters not an object", [](auto&) { NuvCD::shared()->nuvCDParams() = Json::array({1}); },
         SendOutcome::noParameters, "no request parameters"},
        {"URL without a bar", [](auto& r) { r.dynamicURLKey = "https://svc.example/api?sid=1"; },
         SendOutcome::noTokenInURL, "the service URL holds no token"},
        {"no private key", [](auto& r) { r.privateKey.reset(); }, SendOutcome::unusableKeys,
         "the key material is unusable"},
        {"no service key", [](auto& r) { r.publicServerString.reset(); }, SendOutcome::unusableKeys,
         "the key material is unusable"},
        {"service key not hex", [](auto& r) { r.publicServerString = "zz-not-hex"; },
         SendOutcome::unusableKeys, "the key material is unusable"},
        {"service key off the curve", [](auto& r) { r.publicServerString = "04" + std::string(128, '1'); },
         SendOutcome::unusableKeys, "the key material is unusable"},
        {"keys of two curves", [&](auto& r) { r.publicServerString = p384.publicKey; },
         SendOutcome::unusableKeys, "the key material is unusable"},
        {"48-byte secret of P-384 keys",
         [&](auto& r) {
             // Both keys lie on the same P-384 curve, yet the requester still reports the key
             // material as unusable.
             r.privateKey = hexadecimal(p384.privateKey);
             r.publicServerString = otherP384.publicKey;
         },
         SendOutcome::unusableKeys, "the key material is unusable"},
        {"a parameter without JSON form",
         [](auto&) { (*NuvCD::shared()->nuvCDParams())["entityId"] = "\xFF\xFE"; }, SendOutcome::notJson,
         "the request has no JSON form"},
    };
    // Each case starts from fresh parameters and a requester built directly from the app's private
    // key and the service's public key. It then changes one thing.
    for (const auto& c : cases) {
        foundation::Console::shared().clear();
        NuvCD::shared()->nuvCDParams() = Json{{"entityId", "ENT-1"}};
        CardServiceRequester r(hexadecimal(app.privateKey), service.publicKey, serviceUrl);
        c.change(r);
        EXPECT_EQ(r.sendApiRequest("cardDetails", recorder.completion()), c.outcome) << c.name;
        env.runUntilIdle();
        // Every refusal returns before the transport is used, and the completion is never called.
        EXPECT_TRUE(env.scriptedTransport().requests().empty()) << c.name;
        EXPECT_EQ(foundation::Console::shared().lines(),
                  std::vector<std::string>{std::string("cardDetails was not sent: ") + c.line})
            << c.name;
        EXPECT_TRUE(recorder.text.empty()) << c.name;
    }
}

TEST_F(RequesterTest, WithoutNetworkTheOutcomeSaysSoAndOnlyTheRequestLayerSpeaks) {
    // With reachability forced off, the only line is "No Internet", and no "was not sent" line
    // follows.
    net::Reachability::shared().force(false);
    foundation::Console::shared().clear();
    EXPECT_EQ(requester.sendApiRequest("cardDetails", recorder.completion()), SendOutcome::noNetwork);
    env.runUntilIdle();
    EXPECT_TRUE(env.scriptedTransport().requests().empty());
    EXPECT_EQ(foundation::Console::shared().lines(), std::vector<std::string>{"No Internet"});
    EXPECT_TRUE(recorder.text.empty());
}

TEST_F(RequesterTest, AnEmptyServiceUrlIsSentAndFailsInTheClient) {
    requester.dynamicURLKey = "";
    // An empty URL passes the send checks. The failure comes later from the client, which calls
    // the completion once with the unsupported-URL error and status 0, while nothing reaches the
    // transport.
    ASSERT_EQ(requester.sendApiRequest("fetchTenantConfig", recorder.completion()), SendOutcome::sent);
    env.runUntilIdle();
    EXPECT_TRUE(env.scriptedTransport().requests().empty());
    ASSERT_EQ(recorder.text.size(), 1u);
    EXPECT_EQ(recorder.text[0].error, net::errorText::unsupportedURL);
    EXPECT_EQ(recorder.text[0].status, 0);
}

TEST_F(RequesterTest, AReplyDecryptsAndMapsIntoItsRecord) {
    const auto body = codec.sealReply(Json{{"result", true}});
    ASSERT_TRUE(body);
    // readReply opens the sealed body with the requester's keys and maps the plain text into the
    // record, printing nothing on success.
    const auto record = requester.readReply<DeviceBindedModel>(*body);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->result, true);
    EXPECT_TRUE(foundation::Console::shared().lines().empty());
}

TEST_F(RequesterTest, TheDecryptedTextIsSecretTextThatTheMapperReads) {
    const auto body = codec.sealReply(Json{{"result", true}});
    ASSERT_TRUE(body);
    // How a screen reads a reply: the text held in `auto`, handed to the mapper as it is.
    if (auto text = requester.decryptResponse(*body)) {
        // The decrypted text is returned as crypto::SecretText, and both the mapper and parseJson
        // accept it without conversion.
        static_assert(std::is_same_v<decltype(text), std::optional<crypto::SecretText>>);
        const auto record = foundation::mapJSONString<DeviceBindedModel>(*text);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->result, true);
        EXPECT_EQ(foundation::parseJson(*text), (Json{{"result", true}}));
    } else {
        ADD_FAILURE() << "the reply did not decrypt";
    }
}

TEST_F(RequesterTest, UnreadableRepliesGiveNoRecordAndOneUniformLine) {
    const auto good = *codec.sealReply(Json{{"result", true}});
    const HexKeyPair stranger = servicetest::p256KeyPair();
    // Sealed with a stranger's service key, this reply cannot be opened with the key the requester
    // holds.
    const auto otherKey = *codecFor(stranger, app).sealReply(Json{{"result", true}});
    const struct {
        const char* name;
        std::optional<std::string> body;
        // A missing or empty body prints nothing. So does text that decrypts but does not map to
        // the record. Only a failed decryption prints the line.
        bool printsLine;
    } cases[] = {
        {"absent", std::nullopt, false},
        {"empty", "", false},
        {"not Base64", "<<not base64>>", true},
        {"another key", otherKey, true},
        {"truncated", good.substr(0, good.size() - 8), true},
        {"not JSON", *codec.seal("result=true"), false},
        {"a JSON array", *codec.seal("[true]"), false},
    };
    for (const auto& c : cases) {
        foundation::Console::shared().clear();
        EXPECT_FALSE(requester.readReply<DeviceBindedModel>(c.body)) << c.name;
        const std::vector<std::string> expected =
            c.printsLine ? std::vector<std::string>{"Error: The data could not be decrypted."}
                         : std::vector<std::string>{};
        EXPECT_EQ(foundation::Console::shared().lines(), expected) << c.name;
    }
}

TEST_F(RequesterTest, WithoutUsableKeysAReplyIsNotRead) {
    const auto body = *codec.sealReply(Json{{"result", true}});
    ASSERT_TRUE(requester.decryptResponse(body)) << "read while the service key was usable";
    // With a service key that does not parse, reading stops silently and no console line is
    // printed.
    requester.publicServerString = "not a key";
    EXPECT_FALSE(requester.decryptResponse(body));
    EXPECT_TRUE(foundation::Console::shared().lines().empty());
}

TEST_F(RequesterTest, ANewServiceKeyTakesEffectWithTheNextRequestAndReply) {
    const auto oldReply = *codec.sealReply(Json{{"result", true}});
    const HexKeyPair newService = servicetest::p256KeyPair();
    const auto newCodec = codecFor(newService, app);
    // The old key has been used: what was parsed of it must not outlive the change.
    ASSERT_TRUE(requester.readReply<DeviceBindedModel>(oldReply));
    // Setting the member is enough. The next request is sealed with the new key, the next reply
    // opens with it, and the old reply no longer opens.
    requester.publicServerString = newService.publicKey;

    ASSERT_EQ(requester.sendApiRequest("fetchTenantConfig", recorder.completion()), SendOutcome::sent);
    const auto body = foundation::parseJson(*env.scriptedTransport().requests().back().body);
    EXPECT_TRUE(newCodec.open(body->value("encryptedReq", "")));
    // The old codec can no longer open the request just sent.
    EXPECT_FALSE(codec.open(body->value("encryptedReq", "")));
    EXPECT_TRUE(requester.readReply<DeviceBindedModel>(*newCodec.sealReply(Json{{"result", true}})));
    EXPECT_FALSE(requester.readReply<DeviceBindedModel>(oldReply));
}

TEST_F(RequesterTest, ErrorBodiesArePlainJson) {
    const auto error =
        CardServiceRequester::readErrorBody(R"({"errorCode":"QD2001","detailMessage":"Blocked"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, "QD2001");
    EXPECT_EQ(error->detailMessage, "Blocked");
    // Error bodies are not sealed. readErrorBody maps the text as it is, giving nothing for text
    // that is not JSON or is missing.
    EXPECT_FALSE(CardServiceRequester::readErrorBody("not json"));
    EXPECT_FALSE(CardServiceRequester::readErrorBody(std::nullopt));
}

} // namespace
