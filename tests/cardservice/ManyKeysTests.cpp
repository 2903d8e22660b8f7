// Bodies whose objects hold a great many keys, on every path a request is read: the plain secure
// link, the encrypted body and the envelope inside it. Each is refused at once, and the service
// goes on serving.

#include "ServiceFixture.h"

#include "cardservice/Protocol.h"

#include <chrono>
#include <string>

namespace cardservice::testing {
namespace {

using foundation::Json;

/// `count` distinct members `"<key>":0`, keys as short as they can be, each after a comma.
std::string manyMembers(std::size_t count) {
    static constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        std::string key;
        for (std::size_t rest = i; key.empty() || rest > 0; rest /= digits.size()) {
            key += digits[rest % digits.size()];
        }
        text += ",\"" + key + "\":0";
    }
    return text;
}

class ManyKeysTest : public ServiceFixture {
protected:
    /// Posts `body` to `target` with the host's headers; its reply and how long it took.
    std::pair<WireReply, std::chrono::steady_clock::duration> timedPost(const std::string& target,
                                                                        const std::string& body) const {
        const httplib::Headers headers{{std::string(protocol::kTenantHeader), "ZEMORAK"},
                                       {std::string(protocol::kTokenHeader), client->token()}};
        const auto start = std::chrono::steady_clock::now();
        WireReply reply = client->post(target, body, headers);
        return {std::move(reply), std::chrono::steady_clock::now() - start};
    }
};

TEST_F(ManyKeysTest, AHundredThousandKeysThroughTheSecureLinkAreRefusedPromptly) {
    const std::string body = R"({"entityId":"ENT-100245","endPoint":true)" + manyMembers(100'000) + "}";
    ASSERT_LT(body.size(), std::size_t{1} << 20) << "within the body limit: the keys are what is tried";
    const auto [reply, took] = timedPost(std::string(protocol::kBitUrlPath), body);
    EXPECT_EQ(reply.status, 400);
    EXPECT_TRUE(reply.json().value_or(Json()).contains("exception"));
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(service->currentSettings().dynamicURLString, service->hostSettings().dynamicURLString)
        << "no link was opened";
    EXPECT_EQ(client->bitUrl({{"entityId", "ENT-100245"}}).status, 200);
}

TEST_F(ManyKeysTest, ManyKeysInAnEncryptedBodyOrItsEnvelopeAreRefusedPromptly) {
    const std::string envelope =
        R"({"endPoint":"fetchTenantConfig","deviceId":"d","request":{"entityId":"ENT-100245","requestId":")" +
        ServiceClient::requestId() + "\"}}";
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"the body", R"({"encryptedReq":")" + *client->seal(envelope) + "\"" + manyMembers(90'000) + "}"},
        {"the envelope",
         R"({"encryptedReq":")" +
             *client->seal(envelope.substr(0, envelope.size() - 1) + manyMembers(60'000) + "}") + "\"}"},
        {"the request",
         R"({"encryptedReq":")" +
             *client->seal(envelope.substr(0, envelope.size() - 2) + manyMembers(60'000) + "}}") + "\"}"},
    };
    for (const auto& c : cases) {
        ASSERT_LT(c.body.size(), std::size_t{1} << 20) << c.name;
        const auto [reply, took] = timedPost(client->escapedTarget(), c.body);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.json().value_or(Json()).value("errorCode", ""), protocol::error::kMalformedRequest)
            << c.name;
        EXPECT_LT(took, std::chrono::seconds(3)) << c.name;
    }
    EXPECT_TRUE(client->call("fetchTenantConfig"));
}

} // namespace
} // namespace cardservice::testing
