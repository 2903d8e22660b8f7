#pragma once

#include "dispatch/Clock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ui::testing {

/// One per test: a virtual clock and an empty main queue, console capture, a temporary data
/// folder (user defaults, keychain), every shared object reset before and after.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    /// Runs what is due on the main queue now.
    void runUntilIdle();
    /// Moves the virtual clock forward, running what falls due in order.
    void advance(double seconds);
    /// Pumps the main queue while a background thread (HTTP) finishes; false on time-out.
    bool runUntil(const std::function<bool()>& done, double wallTimeout = 10.0);

    dispatch::VirtualClock& clock() { return *clock_; }
    /// Everything printed to the console during the test, one line per entry.
    std::string consoleText() const;
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    std::shared_ptr<dispatch::VirtualClock> clock_;
    std::filesystem::path dataFolder_;
};

} // namespace ui::testing
