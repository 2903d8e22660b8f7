#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/entry/HostApp.h"
#include "testing/EventGenerator.h"
#include "ui/view/ImageView.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;
using entrytest::HostApp;
using entrytest::makeScene;

constexpr double settle = HostApp::settle;

TEST(NuvCDViewController, CopiesItsSettingsWhenItIsCreated) {
    ui::testing::TestEnvironment env;
    auto& settings = *NuvCD::shared();
    settings.nuvViewPageSeconds() = 90;
    settings.configurationSettings() = std::vector<std::string>{"cardDetailsEndPointUrl"};
    settings.serverPublicString() = "04AB";
    settings.dynamicURLString() = "https://cards.example/api|token";
    settings.privateKeyString() = "0a0B0c";
    settings.brandLogoImage() = frameworkImage("brand_logo");

    const auto screen = makeScene<NuvCDViewController>();
    ASSERT_TRUE(screen);
    settings.nuvViewPageSeconds() = 5;
    settings.dynamicURLString() = "https://elsewhere.example|other";
    settings.privateKeyString().reset();

    EXPECT_EQ(screen->timerSeconds(), 90);
    EXPECT_EQ(screen->configurationArray(), std::vector<std::string>{"cardDetailsEndPointUrl"});
    EXPECT_EQ(screen->publicServerString(), "04AB");
    EXPECT_EQ(screen->dynamicURLKey(), "https://cards.example/api|token");
    ASSERT_TRUE(screen->privateKey());
    EXPECT_EQ(screen->privateKey()->view(), std::string("\x0A\x0B\x0C"));
    ASSERT_TRUE(screen->brandLogoImage());
    EXPECT_TRUE(ui::sameImage(screen->brandLogoImage(), frameworkImage("brand_logo")));
}

TEST(NuvCDViewController, UnsetSettingsGiveTheirDefaults) {
    ui::testing::TestEnvironment env;
    NuvCD::shared()->privateKeyString() = "zz-yy";

    const auto screen = makeScene<NuvCDViewController>();
    ASSERT_TRUE(screen);

    EXPECT_EQ(screen->timerSeconds(), 60);
    EXPECT_EQ(screen->configurationArray()->size(), 5u);
    EXPECT_FALSE(screen->privateKey());
    EXPECT_FALSE(screen->publicServerString());
    EXPECT_FALSE(screen->brandLogoImage());
}

TEST(NuvCDViewController, TheCloseImageEndsTheFrameworkWithUserClosed) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    ASSERT_TRUE(app.launch(env, NuvFlowType::card));
    const auto screen = app.presentedScreen<NuvCDViewController>();
    ASSERT_TRUE(screen);
    const auto close = screen->backImageView();
    ASSERT_TRUE(close);
    EXPECT_TRUE(ui::sameImage(close->image(), frameworkImage("close")));

    ui::testing::EventGenerator events;
    ASSERT_TRUE(events.tap(close));
    env.advance(ui::defaultTransitionDuration / 3);
    EXPECT_TRUE(app.closings.empty()) << "reported once the screens are gone";
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_EQ(app.closings, std::vector<std::string>{"USER_CLOSED"});
}

} // namespace
