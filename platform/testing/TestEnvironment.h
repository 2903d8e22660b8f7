#pragma once

#include "auth/ScriptedAuthenticator.h"
#include "dispatch/Clock.h"
#include "net/CurlTransport.h"
#include "net/ScriptedTransport.h"
#include "ui/app/TraitCollection.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Window;
}

namespace ui::inline quelvarin_platform::testing {

/// One per test: a virtual clock and an empty main queue, console capture, a temporary data
/// folder (user defaults, keychain), every shared object reset before and after.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    /// Runs what is due on the main queue now, and authentication replies before each turn.
    void runUntilIdle();
    /// Moves the virtual clock forward, running what falls due in order (replies as above).
    void advance(double seconds);
    /// Pumps the main queue while a background thread (HTTP) finishes; false on time-out.
    bool runUntil(const std::function<bool()>& done, double wallTimeout = 10.0);

    dispatch::VirtualClock& clock() { return *clock_; }
    /// Everything printed to the console during the test, one line per entry.
    std::string consoleText() const;
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// The scripted transport the shared HTTP client sends through (a fresh one per test).
    net::ScriptedTransport& scriptedTransport() { return *scriptedTransport_; }
    /// Switches the shared HTTP client to real HTTP (libcurl) for the rest of the test.
    void useRealTransport(const net::CurlTransport::Settings& settings = {});

    /// The authenticator every `auth::Context` asks (a fresh one per test; replies are drained by
    /// `runUntilIdle`, `advance` and `runUntil`).
    auth::ScriptedAuthenticator& authenticator() { return *authenticator_; }

    // UI: application, windows, screen, appearance proxy and interface style start fresh per test.
    /// The main screen's size in points (375 × 667 unless set).
    void setScreenSize(double width, double height);
    /// The application-wide interface style (light unless set); every window's views hear of it.
    void setInterfaceStyle(ui::UserInterfaceStyle style);
    /// A shown key window of the screen's size, owned by the application.
    std::shared_ptr<ui::Window> makeKeyWindow();
    /// Runs the layout pass of every window that needs one.
    void layout();

private:
    std::shared_ptr<dispatch::VirtualClock> clock_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<net::ScriptedTransport> scriptedTransport_;
    std::shared_ptr<auth::ScriptedAuthenticator> authenticator_;
};

} // namespace ui::inline quelvarin_platform::testing
