#include "demo/DemoProcess.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace demo::testing {
namespace {

/// The words of a command line as a shell splits them: blanks separate, single quotes keep.
std::vector<std::string> shellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
            }
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

/// Whether `word` sets a variable for the command after it ("LANG=ar_SA.UTF-8").
bool isAssignment(std::string_view word) {
    const auto equals = word.find('=');
    return equals != std::string_view::npos && equals > 0 &&
           std::all_of(word.begin(), word.begin() + static_cast<long>(equals),
                       [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

/// Whether a README line starts a `scripts/demo` command, maybe after variables it sets.
bool startsDemoCommand(std::string_view line) {
    if (!line.starts_with("    ") || line.starts_with("     ")) {
        return false;
    }
    line.remove_prefix(4);
    while (!line.starts_with("scripts/demo")) {
        const auto blank = line.find(' ');
        if (blank == std::string_view::npos || !isAssignment(line.substr(0, blank))) {
            return false;
        }
        line.remove_prefix(blank + 1);
    }
    return true;
}

/// Every `scripts/demo` command README.md shows in a code block, continuation lines joined.
std::vector<std::string> readmeCommands() {
    std::ifstream readme(std::string(QUELVARIN_DEMO_SCRIPTS) + "/../../README.md");
    std::vector<std::string> commands;
    std::string pending;
    for (std::string line; std::getline(readme, line);) {
        if (pending.empty() && !startsDemoCommand(line)) {
            continue;
        }
        const auto first = line.find_first_not_of(' ');
        pending += (pending.empty() ? "" : " ") + line.substr(first == std::string::npos ? 0 : first);
        if (!pending.empty() && pending.back() == '\\') {
            pending.erase(pending.find_last_not_of(" \\") + 1);
            continue;
        }
        commands.push_back(pending);
        pending.clear();
    }
    return commands;
}

class ReadmeCommand : public ::testing::TestWithParam<std::string> {
protected:
    ui::testing::TestEnvironment environment;
};

// A new user copies the commands as they stand; from the project's folder, so its paths hold.
TEST_P(ReadmeCommand, PassesAsWritten) {
    auto words = shellWords(GetParam());
    std::vector<std::string> environment;
    while (!words.empty() && isAssignment(words.front())) {
        environment.push_back(words.front());
        words.erase(words.begin());
    }
    ASSERT_FALSE(words.empty());
    words.erase(words.begin());
    const std::string scripts = "demo/scripts/";
    for (auto& word : words) {
        if (word.starts_with(scripts)) {
            word = std::string(QUELVARIN_DEMO_SCRIPTS) + "/" + word.substr(scripts.size());
        }
    }

    DemoLaunch launch;
    launch.arguments = words;
    launch.timeoutSeconds = 240;
    launch.environment = environment;
    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << GetParam() << "\n" << run.output;
    EXPECT_EQ(run.output.find("Script failed"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeCommand, ::testing::ValuesIn(readmeCommands()),
                         [](const auto& info) { return "command" + std::to_string(info.index); });

// The reader finds the commands, a continued one joined into one line.
TEST(ReadmeCommands, AreReadWithTheirContinuationLines) {
    const auto commands = readmeCommands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "scripts/demo --script demo/scripts/card-flow.txt"),
              commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(),
                        "scripts/demo --otp 135790 --params "
                        "'{\"entityId\":\"ENT-100245\",\"kitNo\":\"KIT-7700123\",\"dob\":\"15081990\"}' "
                        "--script demo/scripts/set-pin.txt"),
              commands.end());
    EXPECT_NE(std::find_if(
                  commands.begin(), commands.end(),
                  [](const auto& command) { return command.starts_with("LANG=ar_SA.UTF-8 scripts/demo "); }),
              commands.end())
        << "a command the device locale runs";
}

// README gives the command of every checked-in script, so each is run as a new user would run it.
TEST(ReadmeCommands, RunEveryCheckedInScript) {
    std::vector<std::string> scripts;
    for (const auto& command : readmeCommands()) {
        const auto words = shellWords(command);
        for (auto word = words.begin(); word != words.end() && word + 1 != words.end(); ++word) {
            if (*word == "--script") {
                scripts.push_back(*(word + 1));
            }
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(QUELVARIN_DEMO_SCRIPTS)) {
        if (entry.path().extension() == ".txt") {
            const auto script = "demo/scripts/" + entry.path().filename().string();
            EXPECT_NE(std::find(scripts.begin(), scripts.end(), script), scripts.end()) << script;
        }
    }
}

} // namespace
} // namespace demo::testing
