// The secure links' room over hours, which a test over loopback cannot wait for: the service's
// sessions as it holds them, used at chosen times.

#include "cardservice/SecureLinks.h"
#include "crypto/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace cardservice::testing {
namespace {

using namespace std::chrono_literals;

class SecureLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto keys = crypto::generateP256KeyPair();
        const auto app = crypto::generateP256KeyPair();
        ASSERT_TRUE(keys && app);
        auto codec = EnvelopeCodec::forKeys(keys->privateKey.span(), app->publicKey);
        ASSERT_TRUE(codec);
        link.emplace(ServiceAddress{0, "token"}, *keys, std::move(*codec), true, start, nullptr, "");
    }

    /// Opens a link (when there is room) and has `deviceId` use it at `at`; whether it opened.
    bool openAndUse(const std::string& deviceId, std::chrono::steady_clock::time_point at) {
        if (!SecureLinks::makeRoomForNewLink(sessions, at)) {
            return false;
        }
        Session opened = *link;
        opened.address.sessionId = nextId++;
        sessions.push_back(opened);
        SecureLinks::markUsed(sessions, opened.address.sessionId, deviceId, at);
        return true;
    }
    bool held(int sessionId) const {
        return std::any_of(sessions.begin(), sessions.end(),
                           [&](const Session& session) { return session.address.sessionId == sessionId; });
    }

    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::optional<Session> link;
    std::vector<Session> sessions;
    int nextId = 1;
};

// Made-up devices that fill the room of used links are refused new ones while every link is live;
// a link idle for an hour is no longer live and gives way, the idlest first.
TEST_F(SecureLinksTest, ALinkIdleForAnHourGivesWayWhenTheUsedLinksAreFull) {
    ASSERT_TRUE(openAndUse("device-real", start));
    int opened = 1;
    while (openAndUse("made-up-" + std::to_string(opened), start + 10min)) {
        ++opened;
    }
    EXPECT_EQ(opened, 512);
    EXPECT_FALSE(openAndUse("device-new", start + 59min)) << "every link is live";
    EXPECT_TRUE(held(1));

    ASSERT_TRUE(openAndUse("device-new", start + 61min));
    EXPECT_FALSE(held(1)) << "the link idle for an hour gave way";
    EXPECT_TRUE(held(2));
    EXPECT_FALSE(openAndUse("device-other", start + 62min)) << "the others were used 52 minutes ago";
}

} // namespace
} // namespace cardservice::testing
