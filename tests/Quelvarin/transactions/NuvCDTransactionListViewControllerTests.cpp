#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "testing/EventGenerator.h"
#include "ui/controllers/NavigationController.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;
using entrytest::HostApp;
using List = NuvCDTransactionListViewController;

constexpr double settle = HostApp::settle;

TEST(NuvCDTransactionListViewController, IsCreatedWithoutAFlowAndWithItsKeyMaterialCopied) {
    ui::testing::TestEnvironment env;
    NuvCD::shared()->serverPublicString() = "04CD";
    NuvCD::shared()->dynamicURLString() = "https://cards.example/api|token";
    NuvCD::shared()->privateKeyString() = "FF01";

    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    NuvCD::shared()->serverPublicString() = "changed later";

    EXPECT_FALSE(list->sdkFlowType);
    EXPECT_EQ(list->navTitle, "");
    EXPECT_EQ(list->publicServerString(), "04CD");
    EXPECT_EQ(list->dynamicURLKey(), "https://cards.example/api|token");
    ASSERT_TRUE(list->privateKey());
    EXPECT_EQ(list->privateKey()->size(), 2u);
}

TEST(NuvCDTransactionListViewController, AsTheStatementsRootItCentresItsTitleAndTakesTheModuleTexts) {
    ui::testing::TestEnvironment env;
    HostApp app(env);

    ASSERT_TRUE(app.launch(env, NuvFlowType::statements));

    const auto list = app.presentedScreen<List>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationTitle()->textAlignment(), ui::TextAlignment::center);
    EXPECT_EQ(currencySymbol(), "₹");
    EXPECT_EQ(countryCode(), "IN");
    EXPECT_EQ(errorColorHex(), "#E5484D");
}

TEST(NuvCDTransactionListViewController, PushedByTheCardScreenItLeavesTheModuleTextsAlone) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    list->navTitle = "History";
    app.window->setRootViewController(ui::NavigationController::create(list));
    env.advance(settle);

    EXPECT_EQ(list->navigationTitle()->text(), "History");
    EXPECT_NE(list->navigationTitle()->textAlignment(), ui::TextAlignment::center);
    EXPECT_EQ(currencySymbol(), "$");
}

TEST(NuvCDTransactionListViewController, TheBackImageClosesTheStatementsFlowWithoutTellingTheHost) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto navigation = app.launch(env, NuvFlowType::statements);
    ASSERT_TRUE(navigation);
    const auto list = app.presentedScreen<List>();
    ASSERT_TRUE(list);

    ui::testing::EventGenerator events;
    ASSERT_TRUE(events.tap(list->backimage()));
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_TRUE(app.closings.empty());
    EXPECT_EQ(HostApp::entry()->presentedViewController(), navigation) << "left over for the next start";
}

TEST(NuvCDTransactionListViewController, TheBackImagePopsWhenTheCardFlowPushedIt) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    NuvCD::shared()->flowType() = NuvFlowType::card;
    const auto root = foundation::make<ui::ViewController>();
    const auto navigation = ui::NavigationController::create(root);
    app.window->setRootViewController(navigation);
    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    navigation->pushViewController(list, false);
    env.advance(settle);

    ui::testing::EventGenerator events;
    ASSERT_TRUE(events.tap(list->backimage()));
    env.advance(settle);

    EXPECT_EQ(navigation->viewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{root});
    EXPECT_TRUE(app.closings.empty());
}

} // namespace
