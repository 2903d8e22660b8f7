#include "cardservice/Scenario.h"
#include "demo/DemoProcess.h"
#include "foundation/Text.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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
        const std::string stat = processFile(entry.path() / "stat");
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
        auto line = commandLineOf(pid);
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
        // The host app's languages are its bundle's folders.
        fs::create_directories(tree / "demo");
        fs::create_directory_symlink(std::string(QUELVARIN_DEMO_SCRIPTS) + "/../host", tree / "demo/host");
        // The local card service's states are read where the service keeps them.
        fs::create_directory_symlink(std::string(QUELVARIN_DEMO_SCRIPTS) + "/../../cardservice",
                                     tree / "cardservice");
        // The check of --country is compiled from the demo host's own source.
        fs::create_symlink(std::string(QUELVARIN_DEMO_SCRIPTS) + "/../../scripts/country-check.cpp",
                           tree / "scripts/country-check.cpp");
        for (const char* file : {"CountryCode.h", "CountryCode.cpp"}) {
            fs::create_symlink(std::string(QUELVARIN_DEMO_SCRIPTS) + "/../" + file, tree / "demo" / file);
        }
        writeScript(tree / "scripts/setup", "exit 0\n");
        writeScript(tree / "bin/cmake", "if [ \"$1\" = --build ]; then\n"
                                        "  echo building\n"
                                        "  while [ ! -e '" +
                                            (tree / "built").string() +
                                            "' ]; do sleep 0.05; done\n"
                                            "fi\n");
        // Each argument the demo host receives (in its environment, where scripts/demo hands them
        // over), on a line of its own between brackets.
        const std::string host = R"(i=0
while [ "$i" -lt "${QUELVARIN_DEMO_ARGUMENT_COUNT:-0}" ]; do
  eval "value=\$QUELVARIN_DEMO_ARGUMENT_$i"
  printf '[%s]\n' "$value"
  i=$((i + 1))
done
)";
        for (const auto* preset : {"dev", "demo"}) {
            writeScript(tree / "build" / preset / "demo/quelvarin-demo", host);
        }
    }

    /// Puts the demo host of this build in the tree's build, in place of the stand-in.
    void useTheRealHost() const {
        std::ofstream(tree / "built");
        const auto host = tree / "build/demo/demo/quelvarin-demo";
        fs::remove(host);
        fs::create_symlink(QUELVARIN_DEMO_EXECUTABLE, host);
    }

    ui::testing::TestEnvironment environment;
    const fs::path tree = environment.dataFolder() / "checkout";
};

TEST_F(DemoWrapper, ShowsNoSecretInTheProcessListWhileItBuilds) {
    const std::string privateKey = "04" + std::string(192, 'a');
    const std::string token = "SessionToken7f3e";
    const std::string otp = "864213";
    const std::string dob = "15081990";
    const std::string params = "{\"entityId\":\"E1\",\"dob\":\"" + dob + "\"}";
    // Another card service's secrets, then the local one's (--otp goes with the local one only).
    const std::vector<std::string> runs[] = {
        {"--private-key", privateKey, "--service-url=https://cards.example/card?sid=1|" + token, "--params",
         params, "--tenant", "two words and $HOME"},
        {"--otp", otp, "--params", params, "--tenant", "two words and $HOME"},
    };
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments.front());
        fs::remove(tree / "built");
        DemoLaunch launch;
        launch.executable = (tree / "scripts/demo").string();
        launch.arguments = arguments;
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
}

/// What a process is and shows in the process list at one moment.
struct Sample {
    fs::path executable;
    std::string commandLine;
};

/// Samples a process every 2 ms from when it starts until the run is over.
class ProcessSampler {
public:
    void start(pid_t pid) {
        thread_ = std::thread([this, pid] {
            const auto proc = "/proc/" + std::to_string(pid);
            while (!over_) {
                std::error_code error;
                samples_.push_back({fs::read_symlink(proc + "/exe", error), commandLineOf(pid)});
                usleep(2000);
            }
        });
    }
    const std::vector<Sample>& finish() {
        over_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return samples_;
    }

private:
    std::atomic<bool> over_ = false;
    std::vector<Sample> samples_;
    std::thread thread_;
};

// scripts/demo hands the demo host its arguments in the environment: after the script's first
// instant (until it has started itself again without them) no secret is on a command line, the
// host's included, whether the host refuses the options or runs.
TEST_F(DemoWrapper, LeavesNoSecretOnACommandLineAfterItsFirstInstant) {
    useTheRealHost();
    const auto here = environment.dataFolder() / "where-the-person-stands";
    fs::create_directories(here);
    std::ofstream(here / "steps.txt") << "approve\nexpect-screen NuvCDViewController\n";
    const std::string key = "04" + std::string(192, 'b');
    const std::string params = R"({"entityId":"ENT-100245","kitNo":"KIT-7700123","dob":"15081990"})";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> secrets;
        const char* said;
        int exitCode;
    } cases[] = {
        {{"--private-key", key, "--script", "steps.txt"}, {key}, "--private-key goes with --service-url", 2},
        // A fault only the host reads.
        {{"--params", params, "--otp=864213", "--scenario", "cardDetails=600"},
         {"15081990", "864213"},
         "status 600 is out of range",
         2},
        {{"--otp", "864213", "--params", params, "--script", "steps.txt"},
         {"864213", "15081990"},
         "ok: NuvCDViewController is on top",
         0},
    };
    const auto host = fs::canonical(QUELVARIN_DEMO_EXECUTABLE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        DemoLaunch launch;
        launch.executable = (tree / "scripts/demo").string();
        launch.arguments = c.arguments;
        launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
        launch.workingFolder = here.string();
        ProcessSampler sampler;
        launch.started = [&](pid_t pid) { sampler.start(pid); };

        const auto run = runDemo(launch);
        const auto& samples = sampler.finish();

        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        const auto shows = [&](const Sample& sample) {
            return std::any_of(c.secrets.begin(), c.secrets.end(), [&](const auto& secret) {
                return sample.commandLine.find(secret) != std::string::npos;
            });
        };
        // A process between two programs, as it starts the next, shows no command line at all.
        const auto firstInstant = std::find_if(samples.begin(), samples.end(), [&](const Sample& sample) {
            return !sample.commandLine.empty() && !shows(sample);
        });
        const auto later = std::find_if(firstInstant, samples.end(), shows);
        EXPECT_EQ(later, samples.end()) << (later == samples.end() ? "" : later->commandLine) << " after "
                                        << (firstInstant == samples.end() ? "" : firstInstant->commandLine);
        EXPECT_TRUE(std::any_of(firstInstant, samples.end(), [&](const Sample& sample) {
            return sample.executable == host;
        })) << "the host was seen running";
    }
}

/// A mistake the wrapper sees without building, from where the person stands.
struct EarlyMistake {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
    /// Seen once the setup has installed what the check needs (the compiler and ICU).
    bool afterSetup = false;
    /// Variables added to the environment ("NAME=value").
    std::vector<std::string> environment = {};
};

/// What scripts/demo prints as its setup starts.
const std::string setupStage = "== setup: the Debian packages (scripts/setup)\n";

/// What the demo says of a --scenario item that is neither a state nor a fault.
std::string noSuchState(const std::string& item) {
    return "--scenario: \"" + item +
           "\" is neither a state nor a fault (a fault is OPERATION=FAULT, e.g. cardDetails=500: `--help` "
           "lists the faults); the states are: " +
           foundation::joined(cardservice::Scenario::stateNames(), ", ");
}

void PrintTo(const EarlyMistake& mistake, std::ostream* out) {
    *out << mistake.name;
}

class WrapperMistakes : public DemoWrapper, public ::testing::WithParamInterface<EarlyMistake> {};

// On a fresh clone the build takes minutes: a mistyped option or a file that is not there is named
// before the setup and the build (a country ICU does not know, once the setup has installed ICU), in
// the words the demo host itself uses, with exit 2.
TEST_P(WrapperMistakes, AreNamedBeforeTheSetupAndTheBuild) {
    const auto here = environment.dataFolder() / "where-the-person-stands";
    fs::create_directories(here);
    ASSERT_EQ(mkfifo((here / "a.pipe").c_str(), 0600), 0);
    fs::permissions(here, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    std::ofstream(here / "service.url") << "https://cards.example/card?sid=1|not-a-secret-value\n";
    fs::permissions(here / "service.url", fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(here / "shared.log") << "kept\n";
    fs::permissions(here / "shared.log",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    std::ofstream(tree / "built");
    DemoLaunch launch;
    launch.executable = (tree / "scripts/demo").string();
    launch.arguments = GetParam().arguments;
    launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
    launch.environment.insert(launch.environment.end(), GetParam().environment.begin(),
                              GetParam().environment.end());
    launch.workingFolder = here.string();
    launch.timeoutSeconds = 60;

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    const std::string line = GetParam().message + "\n";
    EXPECT_EQ(run.output, (GetParam().afterSetup ? setupStage : "") + line + "`" + launch.executable +
                              " --help` lists the options.\n");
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
        EarlyMistake{"missingValue", {"--tls", "--log"}, "--log needs a value"},
        // What a shell leaves of `--theme #112233`: the rest of the line is a comment.
        EarlyMistake{"themeUnquoted",
                     {"--tls", "--theme"},
                     "--theme needs a value: quote the colour, e.g. --theme '#4C7DFF' (unquoted, the shell "
                     "takes # and what follows for a comment)"},
        EarlyMistake{"switchWithAValue", {"--verbose=yes"}, "--verbose takes no value"},
        EarlyMistake{"scriptNotWhereThePersonStands",
                     {"--script", "mysteps.txt"},
                     "--script mysteps.txt: no such file or directory"},
        EarlyMistake{"recordingNotThere",
                     {"--microphone=speech/hello.wav"},
                     "--microphone speech/hello.wav: no such file or directory"},
        EarlyMistake{"keyFileNotThere",
                     {"--private-key-file", "keys/app.key"},
                     "--private-key-file keys/app.key: no such file or directory"},
        // The values of closed sets.
        EarlyMistake{"flowNotOfTheSet", {"--flow", "cards"}, "--flow takes card or statements"},
        EarlyMistake{"languageWithoutFolder",
                     {"--language=fr"},
                     "--language takes one of the host app's languages: ar, en"},
        EarlyMistake{"languageList",
                     {"--language=ar, en"},
                     "--language takes one of the host app's languages: ar, en"},
        EarlyMistake{
            "themeName",
            {"--theme", "red"},
            "--theme takes a colour written #RRGGBB, e.g. #4C7DFF (no alpha: the framework draws its "
            "theme colour opaque)"},
        EarlyMistake{
            "themeOfSevenDigits",
            {"--theme", "#1234567"},
            "--theme takes a colour written #RRGGBB, e.g. #4C7DFF (no alpha: the framework draws its "
            "theme colour opaque)"},
        // The framework draws its theme colour opaque: an alpha would be taken and do nothing.
        EarlyMistake{
            "themeWithAnAlpha",
            {"--theme=#4C7DFF80"},
            "--theme takes a colour written #RRGGBB, e.g. #4C7DFF (no alpha: the framework draws its "
            "theme colour opaque)"},
        EarlyMistake{"countryInSmallLetters",
                     {"--country", "de"},
                     "--country takes a country's two-letter ISO 3166 code in capitals, e.g. DE"},
        EarlyMistake{"countryOfThreeLetters",
                     {"--country=DEU"},
                     "--country takes a country's two-letter ISO 3166 code in capitals, e.g. DE"},
        // Under a UTF-8 locale the shell's class of capitals takes letters of other alphabets too.
        EarlyMistake{"countryOfOtherCapitals",
                     {"--country", "ÄÖ"},
                     "--country takes a country's two-letter ISO 3166 code in capitals, e.g. DE",
                     false,
                     {"LC_ALL=C.UTF-8"}},
        EarlyMistake{"countryNoCountryHas",
                     {"--country", "XX"},
                     "--country XX: no country has this code (ISO 3166), e.g. DE is Germany's",
                     true},
        EarlyMistake{"countryOfTheUnknownRegion",
                     {"--country=ZZ"},
                     "--country ZZ: no country has this code (ISO 3166), e.g. DE is Germany's",
                     true},
        // The framework writes every amount with the country's currency: "¤ 20,000" tells nothing.
        EarlyMistake{"countryWithoutACurrency",
                     {"--country", "AQ"},
                     "--country AQ: Antarctica has no currency, and the framework writes amounts with one: "
                     "name a country that has one, e.g. DE",
                     true},
        // The values of simple forms.
        EarlyMistake{"scenarioStateMistyped", {"--scenario", "device-unbund"}, noSuchState("device-unbund")},
        EarlyMistake{"scenarioStateMistypedAfterAState",
                     {"--scenario=no-limits,,limits-for-atm"},
                     noSuchState("limits-for-atm")},
        // The blank is part of the next name, which names no state.
        EarlyMistake{"scenarioWithABlankAfterAComma",
                     {"--scenario", "device-unbound, card-locked"},
                     noSuchState(" card-locked")},
        EarlyMistake{"scenarioOfCommasOnly",
                     {"--scenario", ",,"},
                     "--scenario needs a state or a fault, e.g. device-unbound,cardDetails=500"},
        EarlyMistake{"otpTooShort", {"--otp", "12"}, "--otp takes the 6 digits of a one-time password"},
        EarlyMistake{"otpWithALetter", {"--otp=12345x"}, "--otp takes the 6 digits of a one-time password"},
        // What only the local card service takes, with another one named (its keys and address
        // given, which the host asks for first).
        EarlyMistake{"otpWithAnotherService",
                     {"--service-url", "https://cards.example/card?sid=1|not-a-secret-value",
                      "--server-public-key", "04", "--private-key", "04", "--base-url",
                      "https://cards.example", "--otp", "135790"},
                     "--otp is for the local card service; it does not go with --service-url"},
        EarlyMistake{"scenarioWithAnotherServicesFile",
                     {"--scenario=card-locked", "--service-url-file", "service.url", "--server-public-key",
                      "04", "--private-key", "04", "--base-url", "https://cards.example"},
                     "--scenario is for the local card service; it does not go with --service-url-file"},
        EarlyMistake{"tlsWithAnotherService",
                     {"--tls", "--service-url=https://cards.example/card?sid=1|not-a-secret-value",
                      "--server-public-key", "04", "--private-key", "04", "--base-url",
                      "https://cards.example"},
                     "--tls is for the local card service; it does not go with --service-url"},
        EarlyMistake{"paramsNotAnObject",
                     {"--params", "[1]"},
                     "--params takes a JSON object, e.g. '{\"entityId\":\"E1\"}'"},
        // What a shell leaves of the object written without its quotes.
        EarlyMistake{"paramsUnquoted",
                     {"--params", "{entityId:ENT-100245}"},
                     "--params takes a JSON object, e.g. '{\"entityId\":\"E1\"}'"},
        EarlyMistake{"optionTwice",
                     {"--theme", "#112233", "--approve-auth", "--theme=#445566"},
                     "--theme is given more than once: give it once"},
        // What a file option names, where it is there already.
        EarlyMistake{"scriptIsAFolder", {"--script", "."}, "--script .: is a folder, not a script file"},
        EarlyMistake{"recordingIsADevice",
                     {"--microphone", "/dev/zero"},
                     "--microphone /dev/zero: is not a regular file (a pipe, a device or a socket)"},
        EarlyMistake{"keyFileIsAPipe",
                     {"--private-key-file", "a.pipe"},
                     "--private-key-file a.pipe: is not a regular file (a pipe, a device or a socket)"},
        EarlyMistake{"logIsAFolder", {"--log", "."}, "--log .: is a folder"},
        EarlyMistake{"logIsADevice",
                     {"--log=/dev/null"},
                     "--log /dev/null: is not a regular file (a pipe, a device or a socket)"},
        EarlyMistake{"logIsAPipe",
                     {"--log", "a.pipe"},
                     "--log a.pipe: is not a regular file (a pipe, a device or a socket)"},
        EarlyMistake{"logOthersMayRead",
                     {"--log", "shared.log"},
                     "--log shared.log: may be read or written by other users (mode 0604); name a file only "
                     "you may read and write (0600), which is added to, or a new one"},
        EarlyMistake{"logInAFolderThatIsNot",
                     {"--log", "nodir/demo.log"},
                     "--log nodir/demo.log: no such file or directory"},
        EarlyMistake{"snapshotsIsADevice",
                     {"--snapshots", "/dev/null"},
                     "--snapshots /dev/null: is a file, not a folder"},
        EarlyMistake{
            "snapshotsOthersMayRead",
            {"--snapshots", "."},
            "--snapshots .: may be read by other users (mode 0755); name a folder only you may enter "
            "(0700) or a new one, which is made so"},
        EarlyMistake{"snapshotsInAFolderThatIsNot",
                     {"--snapshots", "nodir/pictures"},
                     "--snapshots nodir/pictures: cannot be made: no such file or directory"}),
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
        // A switch reaches the demo host; an option that takes a value wants it (the theme says how
        // to write a colour a shell passes on).
        EXPECT_TRUE(
            run.output.find("[" + option + "]\n") != std::string::npos ||
            run.output ==
                option + " needs a value\n`" + launch.executable + " --help` lists the options.\n" ||
            (option == "--theme" && run.output.starts_with("--theme needs a value: quote the colour")))
            << run.output;
    }
}

// The wrapper reads the local card service's states where the service keeps them: each one it has
// goes on to the build, and what comes after the first fault is the host's to judge.
TEST_F(DemoWrapper, PassesEveryStateTheServiceHasOnToTheBuild) {
    std::ofstream(tree / "built");
    const auto states = foundation::joined(cardservice::Scenario::stateNames(), ",");
    for (const std::string& scenario :
         std::vector<std::string>{states, "cardDetails=500," + states, "fetchQna=drop,device-unbund"}) {
        DemoLaunch launch;
        launch.executable = (tree / "scripts/demo").string();
        launch.arguments = {"--scenario", scenario, "--otp=135790"};
        launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH")};
        launch.timeoutSeconds = 60;
        const auto run = runDemo(launch);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("[--scenario]\n[" + scenario + "]\n"), std::string::npos) << run.output;
    }
}

// With another card service (here named by the environment) what only the local one takes is
// refused before the build, as the host refuses it, whatever its value: the wrapper does not judge
// those values by the local service's rules.
TEST_F(DemoWrapper, RefusesTheLocalServicesOptionsWithAnotherServiceWithoutJudgingTheirValues) {
    std::ofstream(tree / "built");
    DemoLaunch launch;
    launch.executable = (tree / "scripts/demo").string();
    launch.arguments = {"--otp", "12", "--scenario", "device-unbund"};
    launch.environment = {"PATH=" + (tree / "bin").string() + ":" + std::getenv("PATH"),
                          "QUELVARIN_DEMO_SERVICE_URL=https://cards.example/card?sid=1|not-a-secret-value"};
    launch.timeoutSeconds = 60;
    const auto run = runDemo(launch);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output,
              "--scenario is for the local card service; it does not go with QUELVARIN_DEMO_SERVICE_URL\n`" +
                  launch.executable + " --help` lists the options.\n");
}

// The demo host runs where the person stands: a script named from there is found, and pictures and
// the log go there, at the paths it prints.
TEST_F(DemoWrapper, ReadsAndWritesThePathsGivenWhereThePersonStands) {
    const auto here = environment.dataFolder() / "where-the-person-stands";
    fs::create_directories(here);
    std::ofstream(here / "mysteps.txt") << "approve\nexpect-screen NuvCDViewController\n";
    useTheRealHost();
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
