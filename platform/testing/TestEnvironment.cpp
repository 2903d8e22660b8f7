/*
 * Sets up and tears down the process-wide state that one test runs against. Shared objects are
 * reset, the main queue runs on a virtual clock, and the data directory points to a fresh
 * temporary folder. Console output is captured, HTTP goes through a scripted transport, and
 * authentication goes through a scripted authenticator whose replies wait in a manual queue.
 * Because those replies wait, runUntilIdle, advance and runUntil all drain the reply queue as well
 * as the main queue. The destructor resets the shared objects again and deletes the folder.
 */
#include "testing/TestEnvironment.h"

#include "auth/ReplyQueue.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/DataDirectory.h"
#include "foundation/Shared.h"
#include "net/HttpClient.h"
#include "net/Reachability.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace ui::inline quelvarin_platform::testing {

namespace {
std::filesystem::path makeTemporaryFolder() {
    // The process id keeps names apart between processes and the counter keeps them apart between
    // environments in one process; remove_all clears a folder left by an earlier process with the
    // same id.
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("quelvarin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace

TestEnvironment::TestEnvironment()
    : clock_(std::make_shared<dispatch::VirtualClock>())
    , dataFolder_(makeTemporaryFolder()) {
    // The reset comes first, so that everything installed below goes into fresh shared objects.
    foundation::SharedRegistry::resetAll();
    dispatch::main().reset(clock_);
    foundation::setDataDirectory(dataFolder_);
    // Echo is on whenever the variable is set, whatever its value.
    foundation::Console::shared().beginCapture(std::getenv("QUELVARIN_TEST_ECHO") != nullptr);
    scriptedTransport_ = foundation::make<net::ScriptedTransport>();
    net::HttpClient::shared().setTransport(scriptedTransport_);
    net::Reachability::shared().force(true);
    authenticator_ = auth::ScriptedAuthenticator::create();
    auth::Authenticator::shared() = authenticator_;
    auth::ReplyQueue::shared().setManual(true);
}

TestEnvironment::~TestEnvironment() {
    foundation::SharedRegistry::resetAll();
    // The main queue gets a fresh clock, so it no longer runs on this test's time.
    dispatch::main().reset(std::make_shared<dispatch::VirtualClock>());
    foundation::Console::shared().endCapture();
    foundation::setDataDirectory({});
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void TestEnvironment::runUntilIdle() {
    // Draining replies can schedule work and running work can queue replies, so the loop repeats
    // until a pass leaves no reply waiting.
    do {
        auth::ReplyQueue::shared().drain();
        dispatch::main().runUntilIdle();
    } while (!auth::ReplyQueue::shared().idle());
}

// Steps from deadline to deadline (as the run loop does) so that replies queued by work due at one
// deadline run before the next.
void TestEnvironment::advance(double seconds) {
    // Worked case: now is 10 and advance(3) gives end 13. Deadlines at 11 and 12.5 step the clock
    // to each in turn, a deadline at 14 stays queued, and the clock finishes at 13. A negative
    // nextDeadline means nothing is scheduled.
    const double end = clock_->now() + seconds;
    runUntilIdle();
    for (double next = dispatch::main().nextDeadline(); next >= 0 && next <= end;
         next = dispatch::main().nextDeadline()) {
        // max keeps the clock from going backwards when a deadline is already past.
        clock_->set(std::max(clock_->now(), next));
        runUntilIdle();
    }
    clock_->set(std::max(clock_->now(), end));
    runUntilIdle();
}

bool TestEnvironment::runUntil(const std::function<bool()>& done, double wallTimeout) {
    return dispatch::main().runUntil(
        [&] {
            auth::ReplyQueue::shared().drain();
            return done();
        },
        wallTimeout);
}

void TestEnvironment::useRealTransport(const net::CurlTransport::Settings& settings) {
    net::HttpClient::shared().setTransport(foundation::make<net::CurlTransport>(settings));
}

std::string TestEnvironment::consoleText() const {
    return foundation::Console::shared().text();
}

void TestEnvironment::setScreenSize(double width, double height) {
    ui::Screen::main().setBounds({0, 0, width, height});
}

void TestEnvironment::setInterfaceStyle(ui::UserInterfaceStyle style) {
    ui::Application::shared().setUserInterfaceStyle(style);
}

std::shared_ptr<ui::Window> TestEnvironment::makeKeyWindow() {
    auto window = ui::make<ui::Window>();
    window->makeKeyAndVisible();
    return window;
}

void TestEnvironment::layout() {
    ui::Application::shared().layoutIfNeeded();
}

} // namespace ui::inline quelvarin_platform::testing
