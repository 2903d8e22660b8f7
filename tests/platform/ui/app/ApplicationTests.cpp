#include "testing/TestEnvironment.h"
#include "ui/app/Application.h"
#include "ui/app/Device.h"
#include "ui/app/Pasteboard.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"

#include <gtest/gtest.h>

namespace {

using ui::Application;

TEST(Application, WindowsKeyWindowAndReset) {
    {
        ui::testing::TestEnvironment env;
        EXPECT_TRUE(Application::shared().windows().empty());
        auto first = env.makeKeyWindow();
        auto second = env.makeKeyWindow();
        EXPECT_EQ(first->frame(), (ui::Rect{0, 0, 375, 667}));
        EXPECT_EQ(Application::shared().firstWindow(), first);
        EXPECT_EQ(Application::shared().keyWindow(), second);
        EXPECT_TRUE(second->isKeyWindow());
        first->makeKey();
        EXPECT_EQ(Application::shared().keyWindow(), first);
        Application::shared().removeWindow(first);
        EXPECT_FALSE(Application::shared().keyWindow()) << "a removed window is not key";
        EXPECT_EQ(Application::shared().windows().size(), 1u);
        env.setScreenSize(320, 568);
        ui::Screen::main().setScale(3);
    }
    ui::testing::TestEnvironment env;
    EXPECT_TRUE(Application::shared().windows().empty());
    EXPECT_EQ(ui::Screen::main().bounds(), (ui::Rect{0, 0, 375, 667}));
    EXPECT_EQ(ui::Screen::main().scale(), 2);
}

TEST(Application, OpensUrlsItCanOpenAndRecordsThem) {
    ui::testing::TestEnvironment env;
    auto& app = Application::shared();
    struct Case {
        const char* url;
        bool opens;
    };
    for (const auto& c :
         {Case{"https://example.org", true}, Case{"HTTP://x", true}, Case{"tel://18001234", true},
          Case{"mailto:a@b", false}, Case{"", false}, Case{"no scheme", false}}) {
        EXPECT_EQ(app.canOpenURL(c.url), c.opens) << c.url;
    }
    std::optional<bool> outcome;
    app.open("tel://123", [&](bool ok) { outcome = ok; });
    EXPECT_FALSE(outcome) << "reported on the next turn";
    env.runUntilIdle();
    EXPECT_EQ(outcome, true);
    app.open("mailto:x");
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"tel://123"});
    app.setCanOpenURLHandler([](const std::string&) { return false; });
    EXPECT_FALSE(app.canOpenURL("https://example.org"));
}

TEST(Pasteboard, CopiesCanBeSensitiveAndExpire) {
    ui::testing::TestEnvironment env;
    auto& board = ui::Pasteboard::general();
    EXPECT_FALSE(board.string());
    board.setString("plain");
    EXPECT_EQ(board.string(), "plain");
    EXPECT_FALSE(board.isSensitive());
    board.setString("4111", {.sensitive = true, .localOnly = true, .expiresAfter = 60});
    EXPECT_TRUE(board.isSensitive());
    env.advance(59);
    EXPECT_EQ(board.string(), "4111");
    env.advance(1);
    EXPECT_FALSE(board.string()) << "expired";
    EXPECT_EQ(board.changeCount(), 2);
}

TEST(Device, VendorIdentifierIsStableAndInjectable) {
    ui::testing::TestEnvironment env;
    auto& device = ui::Device::current();
    const auto identifier = device.identifierForVendor();
    ASSERT_TRUE(identifier);
    EXPECT_EQ(identifier->size(), 36u);
    EXPECT_EQ(device.identifierForVendor(), identifier);
    device.setIdentifierForVendor(std::nullopt);
    EXPECT_FALSE(device.identifierForVendor());
    device.setIdentifierForVendor("ABC");
    EXPECT_EQ(device.identifierForVendor(), "ABC");
}

} // namespace
