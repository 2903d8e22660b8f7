/*
 * Tests of the card screen that each build their own test environment. Settings on the shared
 * `NuvCD` object are copied when the screen is created, so changing them afterwards leaves the
 * screen's copies unchanged. The host's configured operations decide whether the card face shows.
 * Tapping the close image reports "USER_CLOSED" to the host only after the dismissal transition
 * has finished.
 */
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/card/NuvCDViewControllerTestApi.h"
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/views/HexColor.h"
#include "testing/EventGenerator.h"
#include "ui/view/ImageView.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;
using entrytest::HostApp;
using entrytest::makeScene;

// The time the host app needs for pending transitions to finish; `env.advance(settle)` runs the
// clock that far.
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
    // These values are changed or removed only after creation, so the checks below pass only if
    // the screen kept its own copies from creation.
    settings.nuvViewPageSeconds() = 5;
    settings.dynamicURLString() = "https://elsewhere.example|other";
    settings.privateKeyString().reset();

    const NuvCDViewControllerTestApi copied(*screen);
    EXPECT_EQ(copied.timerSeconds(), 90);
    EXPECT_EQ(copied.configurationArray(), std::vector<std::string>{"cardDetailsEndPointUrl"});
    const auto keys = copied.keyMaterial();
    EXPECT_EQ(keys.publicServerString, "04AB");
    EXPECT_EQ(keys.dynamicURLKey, "https://cards.example/api|token");
    EXPECT_TRUE(keys.hasPrivateKey) << "taken before the host removed it";
    ASSERT_TRUE(copied.brandLogoImage());
    EXPECT_TRUE(ui::sameImage(copied.brandLogoImage(), frameworkImage("brand_logo")));
}

TEST(NuvCDViewController, TheCardFaceShowsOnlyWhenTheHostsOperationsIncludeTheCardDetails) {
    struct Case {
        const char* name;
        bool setsOperations;
        std::optional<std::vector<std::string>> operations;
        bool faceShows;
    };
    // Leaving the operations untouched shows the face; setting operations that lack
    // "cardDetailsEndPointUrl", or setting none at all, hides it.
    for (const auto& c :
         {Case{"untouched", false, std::nullopt, true},
          Case{"without card details", true, std::vector<std::string>{"blockEndPointUrl"}, false},
          Case{"none", true, std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        HostApp app(env);
        // Operations are set before launch because the screen reads them when it is created.
        if (c.setsOperations) {
            NuvCD::shared()->configurationSettings() = c.operations;
        }
        ASSERT_TRUE(app.launch(env, NuvFlowType::card));
        const auto screen = app.presentedScreen<NuvCDViewController>();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->nuv_CardView()->isHidden(), !c.faceShows);
        EXPECT_EQ(screen->nuv_BgCardImage()->backgroundColor(), colorFromHex("#4C7DFF"))
            << "no background image and no theme colour set";
    }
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
    // After a third of the transition the screens are still being dismissed, so a close reported
    // too early would already show in `closings`.
    env.advance(ui::defaultTransitionDuration / 3);
    EXPECT_TRUE(app.closings.empty()) << "reported once the screens are gone";
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_EQ(app.closings, std::vector<std::string>{"USER_CLOSED"});
}

} // namespace
