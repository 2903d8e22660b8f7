#include "demo/DemoProcess.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

/// Writes an executable shell script.
void writeScript(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << text;
    fs::permissions(path, fs::perms::owner_all);
}

std::string contents(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The parent of every running process.
std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> parent;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // "pid (command) state ppid ...": the command may hold blanks and parentheses.
        const std::string stat = contents(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        pid_t ppid = 0;
        if (rest >> state >> ppid) {
            parent[std::stoi(name)] = ppid;
        }
    }
    return parent;
}

/// The command lines of `root` and of every process it started, and they started, as the
/// process list shows them.
std::vector<std::string> commandLinesUnder(pid_t root) {
    const auto parent = parents();
    std::set<pid_t> family{root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, ppid] : parent) {
            if (family.contains(ppid) && family.insert(pid).second) {
                grew = true;
            }
        }
    }
    std::vector<std::string> lines;
    for (const pid_t pid : family) {
        auto line = contents("/proc/" + std::to_string(pid) + "/cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        lines.push_back(line);
    }
    return lines;
}

// A copy of scripts/demo in a tree of its own, whose setup, cmake and demo host stand in for the
// real ones: the build waits until the test has looked at the process list.
class DemoWrapper : public ::testing::Test {
protected:
    DemoWrapper() {
        fs::create_directories(tree / "scripts");
        fs::copy_file(std::string(QUELVARIN_DEMO_SCRIPTS) + "/../../scripts/demo", tree / "scripts/demo");
        writeScript(tree / "scripts/setup", "exit 0\n");
        writeScript(tree / "bin/cmake", "if [ \"$1\" = --build ]; then\n"
                                        "  echo building\n"
                                        "  while [ ! -e '" +
                                            (tree / "built").string() +
                                            "' ]; do sleep 0.05; done\n"
                                            "fi\n");
        // Each argument the demo host receives, on a line of its own between brackets.
        const std::string host = "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n";
        for (const auto* preset : {"dev", "demo"}) {
            writeScript(tree / "build" / preset / "demo/quelvarin-demo", host);
        }
    }

    ui::testing::TestEnvironment environment;
    const fs::path tree = environment.dataFolder() / "checkout";
};

TEST_F(DemoWrapper, ShowsNoSecretInTheProcessListWhileItBuilds) {
    const std::string privateKey = "04" + std::string(192, 'a');
    const std::string token = "SessionToken7f3e";
    const std::string otp = "864213";
    const std::string dob = "15081990";
    DemoLaunch launch;
    launch.executable = (tree / "scripts/demo").string();
    launch.arguments = {"--private-key",
                        privateKey,
                        "--service-url=https://cards.example/card?sid=1|" + token,
                        "--otp",
                        otp,
                        "--params",
                        "{\"entityId\":\"E1\",\"dob\":\"" + dob + "\"}",
                        "--tenant",
                        "two words and $HOME"};
    launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
    launch.timeoutSeconds = 60;
    std::vector<std::string> seen;
    launch.watch = [&](pid_t wrapper, const std::string& output) {
        if (seen.empty() && output.find("building\n") != std::string::npos) {
            seen = commandLinesUnder(wrapper);
            std::ofstream(tree / "built");
        }
    };

    const auto run = runDemo(launch);

    ASSERT_FALSE(seen.empty()) << run.output;
    for (const auto& line : seen) {
        for (const auto& secret : {privateKey, token, otp, dob}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    // The demo host still gets every argument as it was written.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string received;
    for (const auto& argument : launch.arguments) {
        received += "[" + argument + "]\n";
    }
    EXPECT_NE(run.output.find(received), std::string::npos) << run.output;
}

/// A mistake the wrapper sees without building, from where the person stands.
struct EarlyMistake {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const EarlyMistake& mistake, std::ostream* out) {
    *out << mistake.name;
}

class WrapperMistakes : public DemoWrapper, public ::testing::WithParamInterface<EarlyMistake> {};

// On a fresh clone the build takes minutes: a mistyped option or a file that is not there is named
// before the setup and the build, in the words the demo host itself uses, with exit 2.
TEST_P(WrapperMistakes, AreNamedBeforeTheSetupAndTheBuild) {
    const auto here = environment.dataFolder() / "where-the-person-stands";
    fs::create_directories(here);
    std::ofstream(tree / "built");
    DemoLaunch launch;
    launch.executable = (tree / "scripts/demo").string();
    launch.arguments = GetParam().arguments;
    launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
    launch.workingFolder = here.string();
    launch.timeoutSeconds = 60;

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    const std::string line = std::string(GetParam().message) + "\n";
    EXPECT_EQ(run.output, line + "`" + launch.executable + " --help` lists the options.\n");
    // The demo host says the same of the same arguments from the same folder.
    launch.executable = QUELVARIN_DEMO_EXECUTABLE;
    EXPECT_EQ(runDemo(launch).output.substr(0, line.size()), line);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WrapperMistakes,
    ::testing::Values(
        EarlyMistake{
            "unknownOption", {"--approve-auth", "--scirpt", "steps.txt"}, "unknown option: --scirpt"},
        EarlyMistake{"unknownOptionWithItsValue", {"--colour=#FFFFFF"}, "unknown option: --colour"},
        EarlyMistake{"notAnOption", {"steps.txt"}, "unknown option: steps.txt"},
        EarlyMistake{"missingValue", {"--tls", "--theme"}, "--theme needs a value"},
        EarlyMistake{"switchWithAValue", {"--verbose=yes"}, "--verbose takes no value"},
        EarlyMistake{"scriptNotWhereThePersonStands",
                     {"--script", "mysteps.txt"},
                     "--script mysteps.txt: no such file or directory"},
        EarlyMistake{"recordingNotThere",
                     {"--microphone=speech/hello.wav"},
                     "--microphone speech/hello.wav: no such file or directory"},
        EarlyMistake{"keyFileNotThere",
                     {"--private-key-file", "keys/app.key"},
                     "--private-key-file keys/app.key: no such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wrapper knows every option the demo host lists: none is refused before the build as unknown.
TEST_F(DemoWrapper, PassesEveryOptionTheHostListsOnToTheBuild) {
    std::ofstream(tree / "built");
    const auto help = runDemo({"--help"}).output;
    std::vector<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("  --")) {
            options.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    ASSERT_GT(options.size(), 10u) << help;
    for (const auto& option : options) {
        DemoLaunch launch;
        launch.executable = (tree / "scripts/demo").string();
        launch.arguments = {option};
        launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
        launch.timeoutSeconds = 60;
        const auto run = runDemo(launch);
        EXPECT_EQ(run.output.find("unknown option"), std::string::npos) << run.output;
        // A switch reaches the demo host; an option that takes a value wants it.
        EXPECT_TRUE(run.output.find("[" + option + "]\n") != std::string::npos ||
                    run.output ==
                        option + " needs a value\n`" + launch.executable + " --help` lists the options.\n")
            << run.output;
    }
}

// The demo host runs where the person stands: a script named from there is found, and pictures and
// the log go there, at the paths it prints.
TEST_F(DemoWrapper, ReadsAndWritesThePathsGivenWhereThePersonStands) {
    const auto here = environment.dataFolder() / "where-the-person-stands";
    fs::create_directories(here);
    std::ofstream(here / "mysteps.txt") << "approve\nexpect-screen NuvCDViewController\n";
    std::ofstream(tree / "built");
    const auto host = tree / "build/demo/demo/quelvarin-demo";
    fs::remove(host);
    fs::create_symlink(QUELVARIN_DEMO_EXECUTABLE, host);
    DemoLaunch launch;
    launch.executable = (tree / "scripts/demo").string();
    launch.arguments = {"--script", "mysteps.txt", "--snapshots", "snaps", "--log", "demo.log"};
    launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
    launch.workingFolder = here.string();

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("The framework's console goes to demo.log "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Snapshot: snaps/step-001.png\n"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(here / "snaps/step-001.png"));
    EXPECT_NE(contents(here / "demo.log").find("Bio Auth Success"), std::string::npos);
    EXPECT_FALSE(fs::exists(tree / "snaps"));
    EXPECT_FALSE(fs::exists(tree / "demo.log"));
}

} // namespace
} // namespace demo::testing
