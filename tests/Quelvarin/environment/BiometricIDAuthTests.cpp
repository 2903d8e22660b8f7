/*
 * Tests BiometricIDAuth, which turns the outcome of a device-owner evaluation into an optional
 * failure text. That text goes to a completion on the main queue, never during the call. The
 * object also holds the prompt reason, looked up once in the host's language when it is created.
 * Replies collects every text a completion receives, so a test can check how many replies came and
 * what they said.
 */
#include "HostBundle.h"
#include "Quelvarin/environment/BiometricIDAuth.h"
#include "foundation/UserDefaults.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;
using Outcome = auth::ScriptedAuthenticator::Outcome;

struct Replies {
    std::vector<std::optional<std::string>> received;
    // The lambda captures this, so a Replies must outlive the main-queue run that delivers its
    // reply.
    BiometricIDAuth::Completion completion() {
        return [this](std::optional<std::string> failure) { received.push_back(std::move(failure)); };
    }
};

TEST(BiometricIDAuth, EachReplyGivesItsTextOnceOnTheMainQueue) {
    ui::testing::TestEnvironment env;
    const auto wrapper = BiometricIDAuth::create();
    const struct {
        bool success;
        std::optional<auth::Error> error;
        std::optional<std::string> text;
    } cases[] = {
        {true, std::nullopt, std::nullopt},
        {false, auth::Error::make(-1), "There was a problem verifying your identity."},
        {false, auth::Error::make(-2), "You pressed cancel."},
        {false, auth::Error::make(-3), "You pressed password."},
        {false, auth::Error::make(-4), "Face ID/Touch ID may not be configured"},
        {false, auth::Error::make(-5), "Face ID/Touch ID may not be configured"},
        {false, auth::Error::make(-6), "Face ID/Touch ID is not available."},
        {false, auth::Error::make(-7), "Face ID/Touch ID is not set up."},
        {false, auth::Error::make(-8), "Face ID/Touch ID is locked."},
        {false, auth::Error::make(-9), "Face ID/Touch ID may not be configured"},
        {false, auth::Error::make(-42), "Face ID/Touch ID may not be configured"},
        {false, std::nullopt, "Face ID/Touch ID may not be configured"},
    };
    for (const auto& c : cases) {
        Replies replies;
        wrapper->handleEvaluation(c.success, c.error, replies.completion());
        EXPECT_TRUE(replies.received.empty()) << "never synchronously";
        // One queue run delivers exactly one reply per evaluation.
        env.runUntilIdle();
        ASSERT_EQ(replies.received.size(), 1u);
        EXPECT_EQ(replies.received[0], c.text);
    }
}

TEST(BiometricIDAuth, AnOwnerAsksThroughTheContextWithTheReason) {
    ui::testing::TestEnvironment env;
    const auto wrapper = BiometricIDAuth::create();
    // The scripted authenticator answers the next prompt with a user cancel, which
    // handleEvaluation turns into "You pressed cancel.".
    env.authenticator().queue(Outcome::failed(auth::ErrorCode::userCancel));
    Replies replies;
    ASSERT_TRUE(wrapper->context()->canEvaluatePolicy(auth::Policy::deviceOwnerAuthentication));
    // The reply goes through the context's evaluation callback and then handleEvaluation, the same
    // path a real prompt takes.
    wrapper->context()->evaluatePolicy(auth::Policy::deviceOwnerAuthentication, wrapper->loginReason,
                                       [wrapper, &replies](bool success, std::optional<auth::Error> error) {
                                           wrapper->handleEvaluation(success, error, replies.completion());
                                       });
    env.runUntilIdle();
    ASSERT_EQ(env.authenticator().prompts().size(), 1u);
    EXPECT_EQ(env.authenticator().prompts()[0].reason, "To view your Card number and CVV");
    EXPECT_EQ(replies.received, (std::vector<std::optional<std::string>>{"You pressed cancel."}));
}

TEST(BiometricIDAuth, TheReasonIsLookedUpOnceInTheLanguageOfItsCreation) {
    ui::testing::TestEnvironment env;
    entrytest::installHostBundle(
        env.dataFolder() / "Host", "com.example.host",
        {{"en", ""}, {"ar", "\"To view your Card number and CVV\" = \"لعرض رقم البطاقة\";"}});
    // AppleLang is "ar" only while create runs; switching to "en" right after must not change the
    // reason already looked up.
    foundation::UserDefaults::standard().set(foundation::Json("ar"), "AppleLang");
    const auto wrapper = BiometricIDAuth::create();
    foundation::UserDefaults::standard().set(foundation::Json("en"), "AppleLang");
    EXPECT_EQ(wrapper->loginReason, "لعرض رقم البطاقة");
    // A new instance made under "en" gets the English text, since the host's en table is empty.
    EXPECT_EQ(BiometricIDAuth::create()->loginReason, "To view your Card number and CVV");
}

} // namespace
