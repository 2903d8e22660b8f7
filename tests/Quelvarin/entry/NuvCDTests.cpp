/*
 * Checks the shared entry object NuvCD. A freshly created one presents the card flow behind the
 * device-owner prompt, and its settings hold exactly what they are given. NuvCD::shared and
 * NuvCDProtocol::shared name one replaceable value. Each TestEnvironment starts with a new one, so
 * no test sees another's settings.
 */
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/service/NuvWebServiceClass.h"
#include "Quelvarin/service/ServicePaths.h"
#include "foundation/Console.h"
#include "foundation/UserDefaults.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

TEST(NuvCD, AFreshEntryObjectGivenOnlyAFlowAsksTheOwnerThenShowsTheCardFaceInEnglish) {
    ui::testing::TestEnvironment env;
    entrytest::HostApp app(env);
    // Replaces the shared object with one from create, so only a flow is set; an empty console
    // shows that creating it logs nothing.
    NuvCD::shared() = NuvCD::create();
    EXPECT_TRUE(foundation::Console::shared().lines().empty()) << "made without a word";
    NuvCD::shared()->flowType() = NuvFlowType::card;

    NuvCD::shared()->present(app.host);
    env.runUntilIdle();
    ASSERT_EQ(env.authenticator().promptCount(), 1u) << "the gate runs unless switched off";
    // The prompt carries the fixed reason text, which BiometricIDAuthTests also checks.
    EXPECT_EQ(env.authenticator().prompts()[0].reason, "To view your Card number and CVV");
    ASSERT_TRUE(env.authenticator().answerPending(auth::ScriptedAuthenticator::Outcome::succeeded()));
    // After approval, the screen is only in place once the presentation has had HostApp's settle
    // time.
    env.advance(entrytest::HostApp::settle);

    const auto screen = app.presentedScreen<NuvCDViewController>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->nuv_CardView()->isHidden()) << "the default operations include the card details";
    // No language was set, so present stores "en" under AppleLang and lays views out left to
    // right.
    EXPECT_EQ(foundation::UserDefaults::standard().string("AppleLang"), "en");
    EXPECT_EQ(screen->view()->semanticContentAttribute(), ui::SemanticContentAttribute::forceLeftToRight);
}

TEST(NuvCD, SettingsStoreWhatTheyAreGiven) {
    ui::testing::TestEnvironment env;
    auto& entry = *NuvCD::shared();
    // An unset optional and an empty list are distinct states, and both must survive a read back.
    entry.configurationSettings().reset();
    EXPECT_FALSE(entry.configurationSettings());
    entry.configurationSettings() = std::vector<std::string>{};
    EXPECT_EQ(entry.configurationSettings(), std::vector<std::string>{});
    // nuvCDParams returns a reference to an optional Json, so the subscript on the next line edits
    // the stored value in place.
    entry.nuvCDParams() = foundation::Json{{"entityId", 42}};
    (*entry.nuvCDParams())["kitNo"] = "K-1";
    EXPECT_EQ(*entry.nuvCDParams(), (foundation::Json{{"entityId", 42}, {"kitNo", "K-1"}}));
    entry.flowType() = NuvFlowType::statements;
    EXPECT_EQ(entry.flowType(), NuvFlowType::statements);
}

TEST(NuvCD, SharedIsOneValueThroughTheClassAndTheProtocol) {
    ui::testing::TestEnvironment env;
    const auto first = NuvCD::shared();
    EXPECT_EQ(first, NuvCDProtocol::shared());
    EXPECT_EQ(first, NuvCD::shared());
    EXPECT_TRUE(std::dynamic_pointer_cast<NuvCD>(first));
}

TEST(NuvCD, AValueTheHostAssignsIsWhatEveryReaderUses) {
    ui::testing::TestEnvironment env;
    NuvCD::shared()->nuvTenantName() = "FIRST";
    auto own = NuvCD::create();
    own->nuvTenantName() = "HOST-OWN";
    // Assigning through the protocol replaces what NuvCD::shared returns, so "FIRST" on the old
    // object is no longer read by anyone.
    NuvCDProtocol::shared() = own;
    EXPECT_EQ(NuvCD::shared(), own);
    // The web service reads the tenant from whatever the shared object is at request time, so the
    // first header is TENANT = HOST-OWN.
    NuvWebServiceClass::shared().request(bitUrlPath, "POST", std::nullopt, std::nullopt, std::nullopt, {});
    ASSERT_EQ(env.scriptedTransport().requests().size(), 1u);
    EXPECT_EQ(env.scriptedTransport().requests()[0].headers.front(),
              (std::pair<std::string, std::string>{"TENANT", "HOST-OWN"}));
}

TEST(NuvCD, EveryTestStartsFromANewEntryObject) {
    // A weak pointer lets the test see that ending the environment releases the old shared object
    // rather than reusing it.
    std::weak_ptr<NuvCDProtocol> earlier;
    {
        ui::testing::TestEnvironment env;
        NuvCD::shared()->nuvTenantName() = "LEFT OVER";
        earlier = NuvCD::shared();
    }
    ui::testing::TestEnvironment env;
    EXPECT_TRUE(earlier.expired());
    // The new environment's object has no tenant, so "LEFT OVER" did not carry across.
    EXPECT_FALSE(NuvCD::shared()->nuvTenantName());
}

} // namespace
