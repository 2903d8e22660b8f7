#include "cardservice/IssuerState.h"
#include "demo/DemoProcess.h"
#include "demo/OwnCardService.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

/// What a path the person names leads to.
enum class Kind { folder, endlessDevice, pipe };

std::string kindName(Kind kind) {
    switch (kind) {
    case Kind::folder:
        return "folder";
    case Kind::endlessDevice:
        return "endlessDevice";
    case Kind::pipe:
        return "pipe";
    }
    return "";
}

using FileCase = std::tuple<std::string, Kind>;

// The person stands in a folder of their own and names paths from there.
class FilesToRead : public ::testing::TestWithParam<FileCase> {
protected:
    FilesToRead() { fs::create_directories(here); }

    ui::testing::TestEnvironment environment;
    const fs::path here = environment.dataFolder() / "where-the-person-stands";
};

// A file option that names a folder, a device that never ends or a pipe nobody writes to gets one
// line naming it and why, and exit 2: never a crash, a wait for ever or memory without bound.
TEST_P(FilesToRead, AreReadOnlyWhenTheyAreRegularFiles) {
    const auto& [option, kind] = GetParam();
    std::string path;
    std::string reason = "is not a regular file (a pipe, a device or a socket)";
    switch (kind) {
    case Kind::folder:
        path = "a-folder";
        fs::create_directory(here / path);
        reason = option == "--script" ? "is a folder, not a script file" : "is a folder";
        break;
    case Kind::endlessDevice:
        path = "/dev/zero";
        break;
    case Kind::pipe:
        path = "steps.pipe";
        ASSERT_EQ(mkfifo((here / path).c_str(), 0600), 0);
        break;
    }
    // The trust anchor is read for another card service only: one that would otherwise be used.
    const OwnCardService service{cardservice::IssuerState{}};
    ASSERT_TRUE(service.started());
    DemoLaunch launch;
    if (option == "--trust-anchor") {
        launch.arguments = service.arguments();
    }
    launch.arguments.insert(launch.arguments.end(), {option, path});
    launch.workingFolder = here.string();
    launch.timeoutSeconds = 15;

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.find(option + " " + path + ": " + reason + "\n"), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Options, FilesToRead,
                         ::testing::Combine(::testing::Values("--script", "--trust-anchor", "--microphone",
                                                              "--service-url-file", "--private-key-file"),
                                            ::testing::Values(Kind::folder, Kind::endlessDevice, Kind::pipe)),
                         [](const auto& info) {
                             auto name = std::get<0>(info.param).substr(2);
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name + "_" + kindName(std::get<1>(info.param));
                         });

// An editor may save a script with the UTF-8 byte-order mark: its first step still runs.
TEST(ScriptFromAnotherFolder, SavedWithAByteOrderMarkRunsFromItsFirstStep) {
    ui::testing::TestEnvironment environment;
    const auto here = environment.dataFolder() / "where-the-person-stands";
    fs::create_directories(here);
    std::ofstream(here / "steps.txt") << "\xEF\xBB\xBF"
                                         "approve\nexpect-screen NuvCDViewController\n";
    DemoLaunch launch;
    launch.arguments = {"--script", "steps.txt"};
    launch.workingFolder = here.string();

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("> approve\nThe device owner approved.\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ok: NuvCDViewController is on top"), std::string::npos) << run.output;
}

} // namespace
} // namespace demo::testing
