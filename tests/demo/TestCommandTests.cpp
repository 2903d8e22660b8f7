#include "demo/DemoProcess.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

const std::string sourceRoot = std::string(QUELVARIN_DEMO_SCRIPTS) + "/../..";

// A copy of scripts/test in a tree of its own, whose setup and tools say loudly when they are
// reached: asking how to use the command must not start its half hour or more.
class TestCommand : public ::testing::Test {
protected:
    TestCommand() {
        fs::create_directories(tree / "scripts");
        fs::create_directories(tree / "bin");
        fs::copy_file(sourceRoot + "/scripts/test", tree / "scripts/test");
        for (const auto& stub : {tree / "scripts/setup", tree / "bin/cmake", tree / "bin/ctest",
                                 tree / "bin/clang-format", tree / "bin/git"}) {
            std::ofstream(stub) << "#!/bin/sh\necho \"REACHED: $0\"\nexit 1\n";
            fs::permissions(stub, fs::perms::owner_all);
        }
    }

    DemoRun run(const std::vector<std::string>& arguments) const {
        DemoLaunch launch;
        launch.executable = (tree / "scripts/test").string();
        launch.arguments = arguments;
        launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
        launch.timeoutSeconds = 30;
        return runDemo(launch);
    }

    ui::testing::TestEnvironment environment;
    const fs::path tree = environment.dataFolder() / "checkout";
};

/// The wall-clock time README gives the test command ("27 to 51 min").
std::string readmeCost() {
    std::ifstream readme(sourceRoot + "/README.md");
    const std::string row = "| `scripts/test` | ";
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with(row)) {
            return line.substr(row.size(), line.find(" min |") - row.size());
        }
    }
    return "";
}

// --help and -h say what the command does, what it costs (README's figure) and how to run one test
// instead, and run nothing.
TEST_F(TestCommand, SaysWhatItDoesAndCostsWithoutRunningAnything) {
    const auto cost = readmeCost();
    ASSERT_FALSE(cost.empty());
    for (const auto* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const auto help = run({option});

        EXPECT_EQ(help.exitCode, 0) << help.output;
        EXPECT_EQ(help.output.find("REACHED"), std::string::npos) << help.output;
        EXPECT_TRUE(help.output.starts_with("usage: " + (tree / "scripts/test").string() + "\n"))
            << help.output;
        for (const std::string& said :
             std::vector<std::string>{"AddressSanitizer", "every test", cost + " minutes",
                                      "\"Running one test\" in ARCHITECTURE.md"}) {
            EXPECT_NE(help.output.find(said), std::string::npos) << said << " in:\n" << help.output;
        }
    }
}

// It takes no options: anything else is refused before anything starts, not run as a whole test run.
TEST_F(TestCommand, RefusesAnyOtherArgument) {
    const auto command = (tree / "scripts/test").string();
    for (const auto* argument : {"--jobs", "unit", "-j3"}) {
        SCOPED_TRACE(argument);
        const auto refused = run({argument});

        EXPECT_EQ(refused.exitCode, 2) << refused.output;
        EXPECT_EQ(refused.output, command + ": unknown option: " + argument + "\n`" + command +
                                      " --help` says what it does; it takes no options.\n");
    }
}

} // namespace
} // namespace demo::testing
