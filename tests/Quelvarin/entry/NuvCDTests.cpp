#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/environment/HostBundle.h"
#include "Quelvarin/service/NuvWebServiceClass.h"
#include "Quelvarin/service/ServicePaths.h"
#include "foundation/Console.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

TEST(NuvCD, AFreshEntryObjectHoldsOnlyTheDefaultConfigurationKeys) {
    ui::testing::TestEnvironment env;
    entrytest::installHostBundle(env.dataFolder() / "Host", "com.example.host", {{"en", ""}});
    const auto entry = NuvCD::create();
    EXPECT_EQ(entry->configurationSettings(),
              (std::vector<std::string>{"blockEndPointUrl", "setPinEndPointUrl", "cardDetailsEndPointUrl",
                                        "generateOTPEndPointUrl", "setPreferencesEndPointUrl"}));
    EXPECT_FALSE(entry->flowType());
    EXPECT_FALSE(entry->nuvViewPageSeconds());
    EXPECT_FALSE(entry->nuvCardBgImage());
    EXPECT_FALSE(entry->nuvEnableBioMetric());
    EXPECT_FALSE(entry->nuvCardLogo());
    EXPECT_FALSE(entry->nuvTenantName());
    EXPECT_FALSE(entry->nuvUserNationalID());
    EXPECT_FALSE(entry->nuvUserMobileNo());
    EXPECT_FALSE(entry->nuvUserPhoneCountryCode());
    EXPECT_FALSE(entry->nuvCDParams());
    EXPECT_FALSE(entry->onRegistrationResult());
    EXPECT_FALSE(entry->onSDKClose());
    EXPECT_FALSE(entry->supportContactNumber());
    EXPECT_FALSE(entry->themeColorHexString());
    EXPECT_FALSE(entry->brandLogoImage());
    EXPECT_FALSE(entry->serverPublicString());
    EXPECT_FALSE(entry->dynamicURLString());
    EXPECT_FALSE(entry->privateKeyString());
    EXPECT_FALSE(entry->language());
    EXPECT_FALSE(entry->presentedViewController());
    EXPECT_FALSE(entry->parentController());
    ASSERT_TRUE(entry->bioMetricAuth());
    EXPECT_EQ(entry->bioMetricAuth()->loginReason, "To view your Card number and CVV");
    EXPECT_TRUE(foundation::Console::shared().lines().empty());
}

TEST(NuvCD, SettingsStoreWhatTheyAreGiven) {
    ui::testing::TestEnvironment env;
    auto& entry = *NuvCD::shared();
    entry.configurationSettings().reset();
    EXPECT_FALSE(entry.configurationSettings());
    entry.configurationSettings() = std::vector<std::string>{};
    EXPECT_EQ(entry.configurationSettings(), std::vector<std::string>{});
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
    NuvCDProtocol::shared() = own;
    EXPECT_EQ(NuvCD::shared(), own);
    NuvWebServiceClass::shared().request(bitUrlPath, "POST", std::nullopt, std::nullopt, std::nullopt, {});
    ASSERT_EQ(env.scriptedTransport().requests().size(), 1u);
    EXPECT_EQ(env.scriptedTransport().requests()[0].headers.front(),
              (std::pair<std::string, std::string>{"TENANT", "HOST-OWN"}));
}

TEST(NuvCD, EveryTestStartsFromANewEntryObject) {
    std::weak_ptr<NuvCDProtocol> earlier;
    {
        ui::testing::TestEnvironment env;
        NuvCD::shared()->nuvTenantName() = "LEFT OVER";
        earlier = NuvCD::shared();
    }
    ui::testing::TestEnvironment env;
    EXPECT_TRUE(earlier.expired());
    EXPECT_FALSE(NuvCD::shared()->nuvTenantName());
}

} // namespace
