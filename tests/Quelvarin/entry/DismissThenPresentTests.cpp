#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/entry/NuvCD.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <thread>

// A host that ends the framework from a network callback and, on the main thread, opens it again
// before the main loop has turned gets the new run: the dismissal it asked for first ends the old one.

namespace {

using namespace quelvarin;

TEST(NuvCD, DismissedFromAnotherThreadThenPresentedShowsTheNewRun) {
    ui::testing::TestEnvironment env;
    entrytest::HostApp app(env);
    const auto first = app.launch(env, NuvFlowType::card);
    ASSERT_TRUE(first);

    std::thread network([] { NuvCD::shared()->dismiss(); });
    network.join();
    NuvCD::shared()->present(app.host);
    env.advance(entrytest::HostApp::settle * 2);

    const auto screen = app.presentedScreen<NuvCDViewController>();
    ASSERT_TRUE(screen) << "the run presented after the dismissal is on screen";
    EXPECT_NE(app.presentedNavigation(), first);
    EXPECT_EQ(entrytest::HostApp::entry()->presentedViewController(), app.presentedNavigation());
    EXPECT_EQ(entrytest::HostApp::entry()->parentController(), app.host);
}

} // namespace
