#include "testing/TestEnvironment.h"

#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/DataDirectory.h"
#include "foundation/Shared.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace ui::testing {

namespace {
std::filesystem::path makeTemporaryFolder() {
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
    foundation::SharedRegistry::resetAll();
    dispatch::main().reset(clock_);
    foundation::setDataDirectory(dataFolder_);
    foundation::Console::shared().beginCapture(std::getenv("QUELVARIN_TEST_ECHO") != nullptr);
}

TestEnvironment::~TestEnvironment() {
    foundation::SharedRegistry::resetAll();
    dispatch::main().reset(std::make_shared<dispatch::VirtualClock>());
    foundation::Console::shared().endCapture();
    foundation::setDataDirectory({});
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void TestEnvironment::runUntilIdle() { dispatch::main().runUntilIdle(); }

void TestEnvironment::advance(double seconds) { dispatch::main().advance(seconds); }

bool TestEnvironment::runUntil(const std::function<bool()>& done, double wallTimeout) {
    return dispatch::main().runUntil(done, wallTimeout);
}

std::string TestEnvironment::consoleText() const { return foundation::Console::shared().text(); }

} // namespace ui::testing
