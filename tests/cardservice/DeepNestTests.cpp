// Deeply nested JSON sent to the service, one request from any local process: through the
// encrypted path by whoever holds a session, and through "bitUrl" with or without the tenant.
// The service refuses what is deeper than the parser's limit and goes on serving.

#include "ServiceFixture.h"
#include "cardservice/Protocol.h"

#include <string>

namespace cardservice::testing {
namespace {

using foundation::Json;

class DeepNestTest : public ServiceFixture {
protected:
    /// `depth` arrays, each inside the one before, around a 1.
    static std::string nest(std::size_t depth) {
        return std::string(depth, '[') + "1" + std::string(depth, ']');
    }

    /// A "bitUrl" body whose "note" is a nest: the whole body is one level deeper than the nest.
    static std::string bitUrlBody(std::size_t depth) {
        return R"({"endPoint":true,"entityId":"ENT-100245","note":)" + nest(depth - 1) + "}";
    }
    /// An envelope for "fetchTenantConfig" whose request carries a nest: `depth` levels in all.
    static std::string envelope(std::size_t depth) {
        return R"({"endPoint":"fetchTenantConfig","deviceId":"d","request":{"entityId":"ENT-100245","requestId":")" +
               ServiceClient::requestId() + R"(","note":)" + nest(depth - 2) + "}}";
    }
};

TEST_F(DeepNestTest, ANestBeyondTheLimitIsRefusedAndTheServiceGoesOn) {
    constexpr std::size_t kLimit = foundation::kJsonMaximumDepth;
    const struct {
        std::size_t depth;
        int encryptedStatus;
        int bitUrlStatus;
    } cases[] = {
        {kLimit, 200, 200}, {kLimit + 1, 400, 400}, {100'000, 413, 413}}; // the last too long to read
    const httplib::Headers tenant{{"TENANT", "ZEMORAK"}, {"Content-Type", "application/json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        const WireReply encrypted = client->send("ignored", Json::object(),
                                                 SendOptions::cipherText(*client->seal(envelope(c.depth))));
        EXPECT_EQ(encrypted.status, c.encryptedStatus);
        const WireReply bitUrl =
            client->post(std::string(protocol::kBitUrlPath), bitUrlBody(c.depth), tenant);
        EXPECT_EQ(bitUrl.status, c.bitUrlStatus);
        // Without the tenant the body is never read, whatever its depth.
        const WireReply stranger = client->post(std::string(protocol::kBitUrlPath), bitUrlBody(c.depth),
                                                {{"Content-Type", "application/json"}});
        EXPECT_EQ(stranger.status, 401);
        EXPECT_TRUE(service->requestLog().entries().back().request.is_null());
        // Printing the log walks what it holds.
        EXPECT_FALSE(service->requestLog().printable().empty());
        EXPECT_TRUE(client->call("fetchTenantConfig")) << "the service still answers";
    }
}

} // namespace
} // namespace cardservice::testing
