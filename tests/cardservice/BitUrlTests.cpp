#include "ServiceFixture.h"

#include "cardservice/Protocol.h"
#include "crypto/Crypto.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <regex>
#include <string>

namespace cardservice::testing {
namespace {

using foundation::Json;

class BitUrlTest : public ServiceFixture {};

TEST_F(BitUrlTest, OpensANewSessionWithItsOwnKeyAndToken) {
    const HostSettings host = service->hostSettings();
    const WireReply reply = client->bitUrl({{"entityId", "ENT-100245"}, {"kitNo", "KIT-7700123"}});
    ASSERT_EQ(reply.status, 200);
    const auto json = reply.json();
    ASSERT_TRUE(json && json->contains("result"));
    const std::string publicKey = json->at("result").at("publicKey");
    const std::string url = json->at("result").at("url");
    EXPECT_TRUE(crypto::hexDecode(publicKey)) << "hex of a raw public key";
    EXPECT_NE(publicKey, host.serverPublicString);
    EXPECT_TRUE(
        std::regex_match(url, std::regex(R"(http://127\.0\.0\.1:\d+/api/v1/card\?sid=2\|[0-9a-f]{32})")));
    EXPECT_NE(url, host.dynamicURLString);

    EXPECT_EQ(service->currentSettings().dynamicURLString, url);
    EXPECT_EQ(service->currentSettings().serverPublicString, publicKey);
    EXPECT_EQ(service->hostSettings().dynamicURLString, host.dynamicURLString) << "the host's settings stay";

    const ServiceClient linked = linkedClient(reply);
    EXPECT_TRUE(linked.call("fetchTenantConfig", {{"entityId", "ENT-100245"}}));
    EXPECT_TRUE(client->call("fetchTenantConfig", {{"entityId", "ENT-100245"}}))
        << "screens holding the host's key go on";
}

TEST_F(BitUrlTest, TheNewAddressOnlyWorksWithTheNewKey) {
    const WireReply reply = client->bitUrl();
    ServiceClient mixed = *client;
    mixed.adopt(service->hostSettings().serverPublicString, reply.json()->at("result").at("url"));
    EXPECT_EQ(mixed.send("fetchTenantConfig", {{"entityId", "ENT-100245"}}).status, 400);
    ServiceClient oldAddress = *client;
    oldAddress.adopt(reply.json()->at("result").at("publicKey"), service->hostSettings().dynamicURLString);
    EXPECT_EQ(oldAddress.send("fetchTenantConfig", {{"entityId", "ENT-100245"}}).status, 400);
}

TEST_F(BitUrlTest, EveryCallRotatesAgain) {
    const std::string first = client->bitUrl().json()->at("result").at("url");
    const std::string second = client->bitUrl().json()->at("result").at("url");
    EXPECT_NE(first, second);
    EXPECT_NE(second.find("sid=3|"), std::string::npos);
    EXPECT_EQ(service->currentSettings().dynamicURLString, second);
}

TEST_F(BitUrlTest, RefusesAWrongTenantOrABodyWithoutTheFlag) {
    const WireReply wrongTenant =
        client->bitUrl({{"entityId", "ENT-100245"}}, SendOptions::tenantHeader("OTHER"));
    EXPECT_EQ(wrongTenant.status, 401);
    EXPECT_EQ(wrongTenant.json().value_or(Json()).at("exception").value("errorCode", ""),
              protocol::error::kUnauthorised);

    const httplib::Headers headers{{"TENANT", "ZEMORAK"}};
    for (const std::string_view body :
         {R"({"entityId":"e"})", R"({"endPoint":"true"})", "[true]", "not json"}) {
        const WireReply reply = client->post(std::string(protocol::kBitUrlPath), std::string(body), headers);
        EXPECT_EQ(reply.status, 400) << body;
        EXPECT_TRUE(reply.json().value_or(Json()).contains("exception")) << body;
    }
    EXPECT_EQ(service->currentSettings().dynamicURLString, service->hostSettings().dynamicURLString);
}

// Anyone with the app's key can make up device ids, but another device's link never takes the
// place of a device's live one: once the used links fill their room, no new link is opened.
TEST_F(BitUrlTest, MadeUpDevicesNeverPushOutADevicesLiveLink) {
    ServiceClient device = linkedClient(client->bitUrl());
    ASSERT_TRUE(device.call("fetchTenantConfig"));
    int opened = 0;
    WireReply refused;
    for (int i = 0; i < 600; ++i) {
        const WireReply reply = client->bitUrl();
        if (reply.status != 200) {
            refused = reply;
            break;
        }
        ServiceClient madeUp = linkedClient(reply);
        madeUp.setDeviceId("made-up-" + std::to_string(i));
        ASSERT_TRUE(madeUp.call("fetchTenantConfig")) << i;
        ++opened;
    }
    EXPECT_EQ(opened, 511) << "the device's link and the made-up ones fill the room";
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(
        refused.json().value_or(Json::object()).value("exception", Json::object()).value("errorCode", ""),
        protocol::error::kTooManyAttempts);
    EXPECT_TRUE(device.call("fetchTenantConfig")) << "the device's live link stays";
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "so does the host's configured session";
}

// A link's token is hex, and opens only as it was issued: another spelling of it must neither
// open the link nor take it from the issued one.
TEST_F(BitUrlTest, ALinksTokenOpensOnlyAsIssued) {
    const WireReply reply = client->bitUrl();
    std::string url = reply.json()->at("result").at("url");
    const auto token = url.find('|') + 1;
    std::transform(url.begin() + static_cast<std::ptrdiff_t>(token), url.end(),
                   url.begin() + static_cast<std::ptrdiff_t>(token),
                   [](unsigned char digit) { return static_cast<char>(std::toupper(digit)); });
    ServiceClient upperCase = *client;
    upperCase.adopt(reply.json()->at("result").at("publicKey"), url);
    ASSERT_NE(upperCase.token(), linkedClient(reply).token());
    EXPECT_EQ(upperCase.send("fetchTenantConfig", {}).status, 401);
    EXPECT_EQ(linkedClient(reply).send("fetchTenantConfig", {}).status, 200);
    EXPECT_EQ(upperCase.send("fetchTenantConfig", {}).status, 401) << "once the link is held";
}

// Anyone who knows the tenant may ask for links as fast as one client can: a cardholder's new
// link stays usable for its first use for two minutes on the service's clock however many were
// asked for since, and not after. The flood holds nothing on the service meanwhile.
class UnusedLinkTest : public BitUrlTest {
protected:
    void SetUp() override { start(onMovableClock()); }
};

TEST_F(UnusedLinkTest, ALinkStaysUsableForItsFirstUseForTwoMinutesUnderAFlood) {
    const auto made = std::chrono::steady_clock::now();
    const ServiceClient cardholder = linkedClient(client->bitUrl());
    const ServiceClient late = linkedClient(client->bitUrl());
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(client->bitUrl().status, 200) << i;
    }
    // The service's clock runs on with the system's: the flood's own time (seconds on a loaded
    // machine) counts towards the two minutes.
    const auto flooding = std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - made);
    ASSERT_LT(flooding, std::chrono::seconds(100)) << "the flood took too long to tell";
    pass(std::chrono::seconds(115) - flooding);
    EXPECT_EQ(cardholder.send("fetchTenantConfig", now()).status, 200);
    EXPECT_EQ(cardholder.send("fetchTenantConfig", now()).status, 200) << "and the service holds it";
    pass(std::chrono::seconds(10));
    EXPECT_EQ(cardholder.send("fetchTenantConfig", now()).status, 200) << "a link used stays";
    EXPECT_EQ(late.send("fetchTenantConfig", now()).status, 401) << "a link first used after two minutes";
}

} // namespace
} // namespace cardservice::testing
