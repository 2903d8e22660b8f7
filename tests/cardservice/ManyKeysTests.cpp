// Bodies whose objects hold a great many keys, on every path a request is read: the plain secure
// link, the encrypted body and the envelope inside it. As many as a body may hold are refused at
// once; a hundred thousand are refused unread, the body being too long. The service goes on
// serving.

#include "ServiceFixture.h"

#include "cardservice/Protocol.h"

#include <chrono>
#include <string>

namespace cardservice::testing {
namespace {

using foundation::Json;

/// Distinct members `"<key>":0`, keys as short as they can be, each after a comma: `count` of
/// them, or as many as `bytes` hold.
std::string manyMembers(std::size_t count, std::size_t bytes = std::string::npos) {
    static constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    for (std::size_t i = 0; i < count && text.size() + 8 <= bytes; ++i) {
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

TEST_F(ManyKeysTest, ManyKeysThroughTheSecureLinkAreRefusedPromptly) {
    const std::string opening = R"({"entityId":"ENT-100245","endPoint":true)";
    const struct {
        const char* name;
        std::string body;
        int status;
    } cases[] = {
        {"as many as its body holds",
         opening + manyMembers(100'000, CardService::kBitUrlBodyLimit - opening.size() - 1) + "}", 400},
        {"a hundred thousand", opening + manyMembers(100'000) + "}", 413},
    };
    for (const auto& c : cases) {
        const auto [reply, took] = timedPost(std::string(protocol::kBitUrlPath), c.body);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_TRUE(reply.json().value_or(Json()).contains(c.status == 400 ? "exception" : "errorCode"))
            << c.name;
        EXPECT_LT(took, std::chrono::seconds(3)) << c.name;
    }
    EXPECT_EQ(service->currentSettings().dynamicURLString, service->hostSettings().dynamicURLString)
        << "no link was opened";
    EXPECT_EQ(client->bitUrl({{"entityId", "ENT-100245"}}).status, 200);
}

TEST_F(ManyKeysTest, ManyKeysInAnEncryptedBodyOrItsEnvelopeAreRefusedPromptly) {
    const std::string envelope =
        R"({"endPoint":"fetchTenantConfig","deviceId":"d","request":{"entityId":"ENT-100245","requestId":")" +
        ServiceClient::requestId() + "\"}}";
    const std::string sealed = R"({"encryptedReq":")" + *client->seal(envelope) + "\"";
    // What an envelope may hold once sealed: Base64 makes it a third longer.
    const std::size_t envelopeRoom = (CardService::kOperationBodyLimit - 64) / 4 * 3 - envelope.size();
    const auto sealedWith = [&](std::size_t count, std::size_t bytes, std::size_t closers) {
        return R"({"encryptedReq":")" +
               *client->seal(envelope.substr(0, envelope.size() - closers) + manyMembers(count, bytes) +
                             envelope.substr(envelope.size() - closers)) +
               "\"}";
    };
    const struct {
        const char* name;
        std::string body;
        int status;
    } cases[] = {
        {"the body", sealed + manyMembers(90'000, CardService::kOperationBodyLimit - sealed.size() - 1) + "}",
         400},
        {"the envelope", sealedWith(60'000, envelopeRoom, 1), 400},
        {"the request", sealedWith(60'000, envelopeRoom, 2), 400},
        {"the body, ninety thousand", sealed + manyMembers(90'000) + "}", 413},
        {"the request, sixty thousand", sealedWith(60'000, std::string::npos, 2), 413},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.body.size() <= CardService::kOperationBodyLimit, c.status == 400) << c.name;
        const auto [reply, took] = timedPost(client->escapedTarget(), c.body);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.json().value_or(Json()).value("errorCode", ""),
                  c.status == 400 ? protocol::error::kMalformedRequest : protocol::error::kTooLarge)
            << c.name;
        EXPECT_LT(took, std::chrono::seconds(3)) << c.name;
    }
    EXPECT_TRUE(client->call("fetchTenantConfig"));
}

} // namespace
} // namespace cardservice::testing
