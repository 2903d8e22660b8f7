#include "cardservice/CardService.h"
#include "cardservice/Scenario.h"
#include "demo/DemoProcess.h"
#include "demo/OwnCardService.h"
#include "platform/audio/WavBytes.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace demo::testing {
namespace {

struct BadOption {
    const char* name;
    std::vector<std::string> arguments;
    /// What the demo says about it.
    const char* message;
};

void PrintTo(const BadOption& option, std::ostream* out) {
    *out << option.name;
}

class BadOptions : public ::testing::TestWithParam<BadOption> {
protected:
    ui::testing::TestEnvironment environment;
};

// Every option is checked before anything starts: the bad one is named with why, the value is
// never repeated (it may be a key), and the exit status is the usage error's.
TEST_P(BadOptions, AreRefusedUpFrontByNameWithExitTwo) {
    const auto run = runDemo(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    // One line says what is wrong, one where the options are listed.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
    // The hint names the command as it was run (scripts/demo passes its own name).
    EXPECT_NE(run.output.find("`" QUELVARIN_DEMO_EXECUTABLE " --help` lists the options."), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Local card service at"), std::string::npos) << "nothing started:\n"
                                                                           << run.output;
    EXPECT_EQ(run.output.find("not-a-secret-value"), std::string::npos) << run.output;
}

/// `arguments` with a secret read before them (a date of birth in the request parameters, or where
/// those are what is tested, a one-time password), and every secret they then hold.
std::pair<std::vector<std::string>, std::vector<std::string>>
withSecrets(const std::vector<std::string>& arguments);

// A refusal ends the demo host at once; whatever came before it, nothing secret among the arguments
// shows in the process list while it says why (caught alive, its output held, at that moment).
TEST_P(BadOptions, LeaveNoSecretInTheProcessList) {
    const auto [arguments, secrets] = withSecrets(GetParam().arguments);
    DemoLaunch launch;
    launch.arguments = arguments;
    std::vector<std::string> samples;
    launch.atFirstOutput = [&](pid_t pid) {
        for (int sample = 0; sample < 8; ++sample) {
            samples.push_back(commandLineOf(pid));
            usleep(2000);
        }
    };

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    ASSERT_EQ(samples.size(), 8u) << run.output;
    for (const auto& sample : samples) {
        EXPECT_NE(sample.find("--"), std::string::npos) << "the options are still there";
        for (const auto& secret : secrets) {
            EXPECT_EQ(sample.find(secret), std::string::npos) << secret;
        }
    }
}

const std::string publicKey = "04" + std::string(128, 'a');
const std::string privateKey = "04" + std::string(192, 'b');

std::vector<std::string> anotherService(std::vector<std::string> extra) {
    std::vector<std::string> arguments{
        "--service-url",       "https://cards.example.com/card?sid=1|not-a-secret-value",
        "--server-public-key", publicKey,
        "--private-key",       privateKey,
        "--base-url",          "https://cards.example.com"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

std::pair<std::vector<std::string>, std::vector<std::string>>
withSecrets(const std::vector<std::string>& arguments) {
    const auto given = [&](const std::string& option) {
        return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
            return argument == option || argument.starts_with(option + "=");
        });
    };
    std::vector<std::string> secrets;
    std::vector<std::string> with;
    if (given("--params")) {
        with.push_back("--otp=864213");
        secrets.push_back("864213");
    } else {
        with.insert(with.end(), {"--params", R"({"entityId":"E1","dob":"19900815"})"});
        secrets.push_back("19900815");
    }
    with.insert(with.end(), arguments.begin(), arguments.end());
    if (given("--private-key")) {
        secrets.push_back(privateKey);
    }
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& argument) { return argument.ends_with("|not-a-secret-value"); })) {
        secrets.push_back("not-a-secret-value");
    }
    return {with, secrets};
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadOptions,
    ::testing::Values(
        BadOption{"themeName", {"--theme", "red"}, "--theme takes a colour written #RRGGBB, e.g. #4C7DFF"},
        BadOption{
            "themeTooShort", {"--theme", "#12"}, "--theme takes a colour written #RRGGBB, e.g. #4C7DFF"},
        // The framework draws its theme colour opaque: an alpha given would do nothing.
        BadOption{"themeWithAnAlpha",
                  {"--theme", "#4C7DFF80"},
                  "--theme takes a colour written #RRGGBB, e.g. #4C7DFF (no alpha: the framework draws its "
                  "theme colour opaque)"},
        BadOption{"otpLetters", {"--otp", "abc"}, "--otp takes the 6 digits of a one-time password"},
        BadOption{"otpTooShort", {"--otp=12"}, "--otp takes the 6 digits of a one-time password"},
        BadOption{"languageWithoutFolder",
                  {"--language", "fr"},
                  "--language takes one of the host app's languages: ar, en"},
        BadOption{"supportNumberText",
                  {"--support-number", "call us"},
                  "--support-number takes a telephone number"},
        BadOption{"flowName", {"--flow=cards"}, "--flow takes card or statements"},
        BadOption{"paramsNotJson", {"--params", "not json"}, "--params takes a JSON object"},
        BadOption{"paramsNotAnObject", {"--params", "[1]"}, "--params takes a JSON object"},
        BadOption{"unknownScenario",
                  {"--scenario", "device-unbound,nonsense"},
                  "the states are: default, device-bound"},
        BadOption{"scenarioNamesTheItemItCannotRead",
                  {"--scenario", "device-unbound,nonsense"},
                  "--scenario: \"nonsense\" is neither a state nor a fault (a fault is OPERATION=FAULT, e.g. "
                  "cardDetails=500: `--help` lists the faults); the states are: default, "},
        // A fault names which of its parts is wrong, and what that part may be.
        BadOption{"scenarioUnknownOperation",
                  {"--scenario", "device-unbound,cardDetail=500"},
                  "--scenario: \"cardDetail=500\": \"cardDetail\" is no operation; the operations are: "
                  "fetchTenantConfig, validateDevice, fetchQna, generateOTP, bindDevice, cardDetails, "
                  "fetchPreferences, fetchTransactions, setPreferences, block, setPin, bitUrl"},
        BadOption{"scenarioStatusOutOfRange",
                  {"--scenario", "cardDetails=600"},
                  "--scenario: \"cardDetails=600\": status 600 is out of range: a status is 100 to 599"},
        BadOption{"scenarioBadDelay",
                  {"--scenario", "bitUrl=delay:soon"},
                  "--scenario: \"bitUrl=delay:soon\": \"delay:soon\" is no delay: delay:MS takes whole "
                  "milliseconds"},
        BadOption{"scenarioUnknownFault",
                  {"--scenario", "setPin=refuse"},
                  "--scenario: \"setPin=refuse\": \"refuse\" is no fault; a fault is one of: STATUS, "
                  "STATUS:CODE, STATUS:empty, not-base64"},
        BadOption{"scenarioEmptyErrorCode",
                  {"--scenario", "cardDetails=500:"},
                  "--scenario: \"cardDetails=500:\": \"500:\": the error code after the status is empty; "
                  "write STATUS:CODE (500:QD5000), STATUS:empty or STATUS alone"},
        BadOption{"scenarioRequestNumberFromOne",
                  {"--scenario", "cardDetails=500@0"},
                  "--scenario: \"cardDetails=500@0\": \"@0\" is no request number"},
        BadOption{"emptyScenario", {"--scenario", ""}, "--scenario needs a state or a fault, e.g. "},
        BadOption{"twoFaultsForOneOperation",
                  {"--scenario", "cardDetails=500,fetchPreferences=drop,cardDetails=drop@2"},
                  "--scenario: \"cardDetails=500\" and \"cardDetails=drop@2\" both give cardDetails a "
                  "fault; an operation takes one"},
        BadOption{"aStatesFaultAndAnotherForItsOperation",
                  {"--scenario=binding-blocked,validateDevice=500"},
                  "--scenario: \"binding-blocked\" and \"validateDevice=500\" both give validateDevice a "
                  "fault"},
        BadOption{"scenarioOfCommasOnly", {"--scenario=,,"}, "--scenario needs a state or a fault, e.g. "},
        BadOption{"unknownOption", {"--colour", "#FFFFFF"}, "unknown option: --colour"},
        // A second value would silently replace the first.
        BadOption{"themeTwice",
                  {"--theme", "#112233", "--theme=#445566"},
                  "--theme is given more than once: give it once"},
        BadOption{"serviceUrlTwice",
                  anotherService({"--service-url=https://cards.example.com/card?sid=2|not-a-secret-value"}),
                  "--service-url is given more than once: give it once"},
        BadOption{"missingValue", {"--log"}, "--log needs a value"},
        // What a shell leaves of `--theme #112233`: the rest of the line is a comment.
        BadOption{
            "themeUnquoted",
            {"--verbose", "--theme"},
            "--theme needs a value: quote the colour, e.g. --theme '#4C7DFF' (unquoted, the shell takes # "
            "and what follows for a comment)"},
        // Of the right form, but no country's.
        BadOption{"countryUnknown",
                  {"--country", "XX"},
                  "--country XX: no country has this code (ISO 3166), e.g. DE is Germany's"},
        BadOption{"countryInSmallLetters",
                  {"--country=de"},
                  "--country takes a country's two-letter ISO 3166 code in capitals, e.g. DE"},
        BadOption{"countryDialingCode",
                  {"--country", "49"},
                  "--country takes a country's two-letter ISO 3166 code in capitals, e.g. DE"},
        BadOption{"switchWithValue", {"--tls=yes"}, "--tls takes no value"},
        BadOption{"trustAnchorWithoutService",
                  {"--trust-anchor", "/nonexistent.pem"},
                  "--trust-anchor goes with --service-url"},
        BadOption{"serviceWithoutKeys",
                  {"--service-url", "https://cards.example.com/card?sid=1|t"},
                  "--service-url needs --server-public-key, --private-key and --base-url"},
        BadOption{"plainHttpOutsideThisMachine",
                  {"--service-url", "http://cards.example.com/card?sid=1|not-a-secret-value",
                   "--server-public-key", publicKey, "--private-key", privateKey, "--base-url",
                   "https://cards.example.com"},
                  "--service-url must be an https address (plain http only on this machine"},
        BadOption{"serviceUrlWithoutItsToken",
                  {"--service-url", "https://cards.example.com/card?sid=1", "--server-public-key", publicKey,
                   "--private-key", privateKey, "--base-url", "https://cards.example.com"},
                  "--service-url needs the session token after a '|'"},
        BadOption{"serviceUrlWithAnEmptyToken",
                  {"--service-url", "https://cards.example.com/card?sid=1|", "--server-public-key", publicKey,
                   "--private-key", privateKey, "--base-url", "https://cards.example.com"},
                  "--service-url needs the session token after a '|'"},
        BadOption{"privateKeyTwice", anotherService({"--private-key-file", "/nonexistent/key.txt"}),
                  "--private-key and --private-key-file name the same value: give one of them"},
        BadOption{"privateKeyFileMissing",
                  {"--service-url", "https://cards.example.com/card?sid=1|not-a-secret-value",
                   "--server-public-key", publicKey, "--private-key-file", "/nonexistent/key.txt",
                   "--base-url", "https://cards.example.com"},
                  "--private-key-file /nonexistent/key.txt: no such file or directory"},
        BadOption{"privateKeyNotOnTheCurve", anotherService({}),
                  "--private-key is not a raw X9.63 P-256 private key"},
        BadOption{"localOnlyOptionWithAnotherService", anotherService({"--tls"}),
                  "--tls is for the local card service"},
        BadOption{"snapshotsFolderNotWritable",
                  {"--snapshots", "/proc/quelvarin-pictures"},
                  "--snapshots /proc/quelvarin-pictures: cannot be made: "},
        BadOption{"scriptMissing",
                  {"--script", "/nonexistent/steps.txt"},
                  "--script /nonexistent/steps.txt: no such file or directory"},
        BadOption{"scriptIsAFolder",
                  {"--script", QUELVARIN_DEMO_SCRIPTS},
                  "--script " QUELVARIN_DEMO_SCRIPTS ": is a folder, not a script file"},
        // A device is no script, even one that reads as empty (an empty file: ScriptOption below).
        BadOption{"scriptIsADevice",
                  {"--script", "/dev/null"},
                  "--script /dev/null: is not a regular file (a pipe, a device or a socket)"},
        BadOption{"logNotWritable", {"--log", "/proc/quelvarin.log"}, "--log /proc/quelvarin.log: "},
        BadOption{"microphoneMissing",
                  {"--microphone", "/nonexistent/speech.wav"},
                  "--microphone /nonexistent/speech.wav: no such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace fs = std::filesystem;

/// A file or folder the demo is pointed at and cannot use, made in the test's data folder.
struct UnusableFile {
    const char* name;
    const char* option;
    /// Makes what the option names in `folder` and returns its path.
    std::function<fs::path(const fs::path& folder)> make;
    const char* reason;
};

void PrintTo(const UnusableFile& file, std::ostream* out) {
    *out << file.name;
}

class UnusableFiles : public ::testing::TestWithParam<UnusableFile> {
protected:
    ui::testing::TestEnvironment environment;
};

fs::path textFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

// A file the demo cannot read or write is named with why, so that the person knows which one and
// what to change, before anything starts.
TEST_P(UnusableFiles, AreNamedWithTheReason) {
    const auto path = GetParam().make(environment.dataFolder());
    const auto run = runDemo({GetParam().option, path.string()});

    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(std::string(GetParam().option) + " " + path.string() + ": " +
                              GetParam().reason + "\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Local card service at"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFiles,
    ::testing::Values(
        UnusableFile{"logIsASymbolicLink", "--log",
                     [](const fs::path& folder) {
                         fs::create_symlink(textFile(folder / "elsewhere.txt", "kept"), folder / "demo.log");
                         return folder / "demo.log";
                     },
                     "is a symbolic link"},
        UnusableFile{"logIsAFolder", "--log", [](const fs::path& folder) { return folder; }, "is a folder"},
        // Opening a pipe to write waits for a reader: the demo would never start.
        UnusableFile{"logIsAPipeNothingReads", "--log",
                     [](const fs::path& folder) {
                         mkfifo((folder / "demo.log").c_str(), 0600);
                         return folder / "demo.log";
                     },
                     "is not a regular file (a pipe, a device or a socket)"},
        UnusableFile{"logInAFolderThatIsNot", "--log",
                     [](const fs::path& folder) { return folder / "missing" / "demo.log"; },
                     "no such file or directory"},
        UnusableFile{"snapshotsIsAFile", "--snapshots",
                     [](const fs::path& folder) { return textFile(folder / "pictures", "not a folder"); },
                     "is a file, not a folder"},
        UnusableFile{"snapshotsUnderAFile", "--snapshots",
                     [](const fs::path& folder) {
                         return textFile(folder / "pictures", "not a folder") / "step-pictures";
                     },
                     "not a directory"},
        UnusableFile{"scriptMissing", "--script", [](const fs::path& folder) { return folder / "steps.txt"; },
                     "no such file or directory"},
        UnusableFile{"scriptIsAFolder", "--script", [](const fs::path& folder) { return folder; },
                     "is a folder, not a script file"},
        UnusableFile{"microphoneMissing", "--microphone",
                     [](const fs::path& folder) { return folder / "speech.wav"; },
                     "no such file or directory"},
        UnusableFile{"microphoneIsAFolder", "--microphone", [](const fs::path& folder) { return folder; },
                     "is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script of comments and blank lines would run no step and end as a success: a job whose script
// lost its steps must fail.
TEST(ScriptOption, AScriptWithoutAStepIsRefused) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({}, std::string("# The steps went missing.\n\n   \r\n# expect-text My Cards\n"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(": holds no step (only blank lines and comments)"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Local card service at"), std::string::npos) << run.output;
}

// A recording the microphone cannot play is refused before anything starts, with the WAV reader's
// reason, not accepted and then heard as silence.
TEST(MicrophoneOption, ABadRecordingIsRefusedUpFrontWithTheReadersReason) {
    ui::testing::TestEnvironment environment;
    const std::string recording =
        audio::testing::wavBytes({1, 1, 16000, 16, std::vector<std::int16_t>(800, 1)});
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"truncated", recording.substr(0, recording.size() / 2), "truncated WAV chunk \"data\""},
        {"8-bit", audio::testing::wavBytes({1, 1, 16000, 8, {1, 2}}),
         "unsupported WAV sample size (only 16-bit)"},
        {"header only", audio::testing::wavBytes({1, 1, 16000, 16, {}}), "WAV file without samples"},
        {"text renamed .wav", "starbucks walmart costco\n", "not a RIFF/WAVE file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = environment.dataFolder() / "recording.wav";
        std::ofstream(path, std::ios::binary) << c.bytes;
        const auto run = runDemo({"--microphone", path.string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--microphone " + path.string() + ": " + c.message), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Local card service at"), std::string::npos) << run.output;
    }
}

/// A local card service's real key pair, so that only the option under test is wrong.
class KeyOptions : public ::testing::Test {
protected:
    void SetUp() override {
        service = cardservice::CardService::create();
        const auto started = service->start();
        ASSERT_TRUE(started && started->privateKeyString) << service->lastError();
        settings = *started;
    }
    void TearDown() override { service->stop(); }

    std::vector<std::string> arguments(const std::string& serverPublicKey, std::string_view privateKey,
                                       const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> list{"--service-url", settings.dynamicURLString, "--server-public-key",
                                      serverPublicKey, "--private-key",           std::string(privateKey),
                                      "--base-url",    service->baseUrl()};
        list.insert(list.end(), extra.begin(), extra.end());
        return list;
    }

    ui::testing::TestEnvironment environment;
    std::shared_ptr<cardservice::CardService> service;
    cardservice::HostSettings settings;
};

TEST_F(KeyOptions, EachKeyAndTheTrustAnchorIsNamedWhenItIsUnusable) {
    const auto pem = environment.dataFolder() / "not-a-certificate.pem";
    std::ofstream(pem) << "hello";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {"server key off the curve", arguments("04" + std::string(128, '1'), *settings.privateKeyString),
         "--server-public-key is not a raw X9.63 P-256 public key"},
        {"server key not hex", arguments("zz", *settings.privateKeyString), "--server-public-key is not"},
        {"private key cut short",
         arguments(settings.serverPublicString, settings.privateKeyString->view().substr(0, 100)),
         "--private-key is not a raw X9.63 P-256 private key"},
        {"trust anchor missing",
         arguments(settings.serverPublicString, *settings.privateKeyString,
                   {"--trust-anchor", "/nonexistent.pem"}),
         "--trust-anchor /nonexistent.pem: no such file or directory"},
        {"trust anchor not a certificate",
         arguments(settings.serverPublicString, *settings.privateKeyString, {"--trust-anchor", pem.string()}),
         "--trust-anchor " + pem.string() + ": holds no PEM certificate (-----BEGIN CERTIFICATE-----)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runDemo(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(*settings.privateKeyString), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(settings.serverPublicString), std::string::npos) << run.output;
    }
}

TEST(DemoHelp, ListsTheScenarioStatesWithWhatTheyDoAndEveryStep) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--help"});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each state's description starts in the column all the others start in, apart from its name.
    std::optional<std::size_t> descriptionColumn;
    for (const auto& name : cardservice::Scenario::stateNames()) {
        const auto at = run.output.find("  " + name + "  ");
        ASSERT_NE(at, std::string::npos) << name << " and two blanks in:\n" << run.output;
        const auto line = run.output.rfind('\n', at) + 1;
        const auto description = run.output.find_first_not_of(' ', at + 2 + name.size());
        EXPECT_GT(run.output.find('\n', line) - description, 12u) << "a description follows " << name;
        if (!descriptionColumn) {
            descriptionColumn = description - line;
        }
        EXPECT_EQ(description - line, *descriptionColumn) << name << " in:\n" << run.output;
    }
    for (const char* step : {"scroll N up|down|to-bottom", "drag N DX DY", "expect-no-prompt", "\n  help  ",
                             "--verbose", "--option=value", "1 when a script's step fails",
                             "; 2 when an option, its value or a file it names"}) {
        EXPECT_NE(run.output.find(step), std::string::npos) << step;
    }
    // Every operation a fault may name, among the operations.
    const auto operations = run.output.find("operations: ");
    ASSERT_NE(operations, std::string::npos) << run.output;
    const auto listed = run.output.substr(operations, run.output.find("--tls", operations) - operations);
    for (const auto& name : cardservice::Scenario::operationNames()) {
        EXPECT_NE(listed.find(" " + name + (name == "bitUrl" ? "\n" : ",")), std::string::npos) << name;
    }
}

// A newcomer learns from the help what the local card service's cardholder answers with.
TEST(DemoHelp, TellsTheCardholdersDateOfBirthAndAnswers) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--help"});
    const cardservice::IssuerState cardholder;
    EXPECT_NE(run.output.find("\"dob\":\"" + cardholder.card.dateOfBirth + "\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"entityId\":\"" + cardholder.card.entityId + "\""), std::string::npos);
    for (const auto& question : cardholder.questions) {
        EXPECT_NE(run.output.find(question.answer), std::string::npos) << question.question;
    }
}

/// A scenario, and the operations its start-up note names (none: no note).
struct ScenarioNoteCase {
    const char* scenario;
    const char* named;
};

// A fault that answers "setPreferences" or "block" with a 200 for a change the card service did not
// make is told once at the start, with the success the app will show for it.
TEST(ScenarioNote, TellsAtTheStartWhatNoCardServiceMaySendAndWhatTheAppShows) {
    ui::testing::TestEnvironment environment;
    const ScenarioNoteCase cases[] = {
        {"setPreferences=refused", "setPreferences"},
        {"block=no-result", "block"},
        {"no-limits,setPreferences=refused,block=refused", "setPreferences and block"},
        {"block=200", "block"},
        {"setPreferences=500,block=403", nullptr},
        {"block=wrong-key", nullptr},
        {"setPreferences=empty-result", nullptr},
        {"cardDetails=refused", nullptr},
    };
    for (const auto& c : cases) {
        const auto run = runDemo({"--walk", "--scenario", c.scenario});
        const auto note = run.output.find("Note: --scenario answers ");
        if (!c.named) {
            EXPECT_EQ(note, std::string::npos) << c.scenario << ":\n" << run.output;
            continue;
        }
        ASSERT_NE(note, std::string::npos) << c.scenario << ":\n" << run.output;
        const auto line = run.output.substr(note, run.output.find('\n', note) - note);
        EXPECT_EQ(line.find(std::string("answers ") + c.named + " with a 200"), 17u) << line;
        EXPECT_NE(line.find("which no card service may send"), std::string::npos) << line;
        EXPECT_NE(line.find("it will announce success"), std::string::npos) << line;
        EXPECT_EQ(run.output.find("Note: ", note + 1), std::string::npos) << "one line";
    }
}

// The walk writes the card number as the masked face does: by characters, without the blanks the
// card service put between its groups, so no more than the last four show.
TEST(DemoWalk, MasksTheCardNumberByItsCharacters) {
    ui::testing::TestEnvironment environment;
    const std::pair<const char*, const char*> cases[] = {
        {"card-number-with-blanks", "[cardDetails] ASHA VERMA  **** **** **** 7893  expires"},
        {"card-number-full-width", "**** **** **** １２３４  expires"},
        {"card-number-arabic-indic", "**** **** **** ١٢٣٤  expires"},
    };
    for (const auto& [scenario, shown] : cases) {
        const auto run = runDemo({"--walk", "--scenario", scenario});
        EXPECT_EQ(run.exitCode, 0) << scenario << ":\n" << run.output;
        EXPECT_NE(run.output.find(shown), std::string::npos) << scenario << ":\n" << run.output;
    }
}

/// The entry of `help` for the option it lists as `option` ("--theme HEX"), up to the next option's.
std::string helpEntry(const std::string& help, const std::string& option) {
    const auto at = help.find("  " + option + " ");
    EXPECT_NE(at, std::string::npos) << option << " in:\n" << help;
    return at == std::string::npos ? "" : help.substr(at, help.find("\n  --", at + 1) - at);
}

// The help names the one form of the theme colour that does something.
TEST(DemoHelp, GivesTheThemeColourWithoutAnAlpha) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--help"});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto entry = helpEntry(run.output, "--theme HEX");
    EXPECT_NE(entry.find("#RRGGBB (default #4C7DFF)"), std::string::npos) << entry;
    EXPECT_NE(entry.find("no alpha"), std::string::npos) << entry;
    EXPECT_EQ(run.output.find("RRGGBBAA"), std::string::npos) << run.output;
}

/// An issuer's country (none: the master configuration's own), what its form of a quick amount of
/// 5000 reads, and what the demo says of the run's country and currency.
struct CountryCase {
    const char* country;
    const char* quickAmount;
    const char* said;
};

// An issuer of another country is tried without copying the framework's resources: the help says
// how, the run's master configuration says the country and its currency, so the limit form writes
// amounts that country's way, and nothing of the run's copy is left behind.
TEST(CountryOption, WritesTheLimitsTheIssuersWayForTheRun) {
    ui::testing::TestEnvironment environment;
    const auto help = helpEntry(runDemo({"--help"}).output, "--country CODE");
    EXPECT_NE(help.find("master configuration"), std::string::npos) << help;
    EXPECT_NE(help.find("e.g. DE"), std::string::npos) << help;
    const CountryCase cases[] = {
        {nullptr, "₹ 5,000", nullptr},
        {"DE", "€ 5.000", "Host: the issuer's country is DE, its currency €"},
        {"CH", "CHF 5’000", "Host: the issuer's country is CH, its currency CHF"},
        {"SE", "kr 5\u00a0000", "Host: the issuer's country is SE, its currency kr"},
        {"US", "$ 5,000", "Host: the issuer's country is US, its currency $"},
    };
    const auto temporary = environment.dataFolder() / "tmp";
    fs::create_directory(temporary);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quickAmount);
        DemoLaunch launch;
        launch.arguments = {"--scenario", "no-limits"};
        if (c.country) {
            launch.arguments.insert(launch.arguments.end(), {"--country", c.country});
        }
        launch.steps = "approve\nexpect-screen NuvCDViewController\ntap-id nuv_transaction_limit_view\n"
                       "tap-text ATM Withdrawal\nexpect-text " +
                       std::string(c.quickAmount) + "\n";
        launch.environment = {"TMPDIR=" + temporary.string()};
        const auto run = runDemo(launch);

        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("tap    OptionalButtonCell \"") + c.quickAmount + "\""),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Host: the issuer's country is ") != std::string::npos, c.said != nullptr);
        EXPECT_TRUE(!c.said || run.output.find(c.said) != std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_empty(temporary)) << "left behind in " << temporary;
    }
}

// A run for another country ended by a signal (Ctrl-C at the terminal, or a termination) leaves
// none of its copy of the framework's resources behind.
TEST(CountryOption, LeavesNoFolderBehindWhenASignalEndsTheRun) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        ui::testing::TestEnvironment environment;
        const auto temporary = environment.dataFolder() / "tmp";
        fs::create_directory(temporary);
        DemoLaunch launch;
        launch.arguments = {"--country", "DE"};
        launch.environment = {"TMPDIR=" + temporary.string()};
        // The person types nothing: the demo waits at its prompt until the signal comes.
        launch.input = "";
        launch.inputEnds = [](const std::string&) { return false; };
        bool bundleMade = false;
        bool sent = false;
        launch.watch = [&](pid_t pid, const std::string& output) {
            if (sent || output.find("Type `help` for the steps you can take.") == std::string::npos) {
                return;
            }
            for (const auto& entry : fs::directory_iterator(temporary)) {
                bundleMade =
                    bundleMade || (entry.path().filename().string().starts_with("quelvarin-issuer-") &&
                                   fs::exists(entry.path() / "Initial_MasterConfig.json"));
            }
            sent = true;
            kill(pid, signal);
        };

        const auto run = runDemo(launch);

        ASSERT_TRUE(sent) << run.output;
        EXPECT_TRUE(bundleMade) << "the run's resources were not in " << temporary;
        EXPECT_EQ(run.exitCode, -1) << "ended by the signal, as it would have been\n" << run.output;
        EXPECT_TRUE(fs::is_empty(temporary)) << "left behind in " << temporary;
    }
}

/// The options the help lists below `heading`, up to the next blank line.
std::vector<std::string> optionsUnder(const std::string& help, const std::string& heading) {
    std::vector<std::string> options;
    const auto at = help.find("\n" + heading + "\n");
    EXPECT_NE(at, std::string::npos) << heading << " in:\n" << help;
    if (at == std::string::npos) {
        return options;
    }
    std::istringstream lines(help.substr(at + heading.size() + 2));
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        if (line.starts_with("  --")) {
            options.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return options;
}

// The help lists each card service's options under the services that take them: the local one
// refuses what only another takes, another refuses what only the local one takes, and either takes
// what is listed for both (the card's parameters, which the local one's set PIN reads too).
TEST(DemoHelp, ListsEachCardServicesOptionsUnderTheServicesThatTakeThem) {
    ui::testing::TestEnvironment environment;
    const auto help = runDemo({"--help"}).output;
    const auto either = optionsUnder(help, "  Either card service, the local one or another:");
    const auto local = optionsUnder(help, "  The local card service:");
    const auto another = optionsUnder(help, "  Another card service (https, or http on this machine):");
    EXPECT_NE(std::find(either.begin(), either.end(), "--params"), either.end()) << help;
    const auto keyFile = environment.dataFolder() / "app.key";
    std::ofstream(keyFile) << "04\n";
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write);
    const std::map<std::string, std::string> values = {
        {"--scenario", "card-locked"},
        {"--otp", "135790"},
        {"--server-public-key", "04"},
        {"--private-key", "04"},
        {"--private-key-file", keyFile.string()},
        {"--base-url", "https://cards.example"},
        {"--trust-anchor", "ca.pem"},
        {"--tenant", "ZEMORAK"},
        {"--params", R"({"entityId":"ENT-100245","kitNo":"KIT-7700123"})"},
    };
    const auto with = [&](std::vector<std::string> arguments, const std::string& option) {
        arguments.push_back(option);
        if (values.contains(option)) {
            arguments.push_back(values.at(option));
        }
        return arguments;
    };
    for (const auto& option : local) {
        const auto run = runDemo(
            with({"--service-url", "https://cards.example/card?sid=1|not-a-secret-value",
                  "--server-public-key", "04", "--private-key", "04", "--base-url", "https://cards.example"},
                 option));
        EXPECT_NE(
            run.output.find(option + " is for the local card service; it does not go with --service-url"),
            std::string::npos)
            << run.output;
    }
    for (const auto& option : another) {
        // These two name another card service.
        if (option == "--service-url" || option == "--service-url-file") {
            continue;
        }
        const auto run = runDemo(with({}, option));
        EXPECT_NE(run.output.find(option + " goes with --service-url (another card service)"),
                  std::string::npos)
            << run.output;
    }
    for (const auto& option : either) {
        const auto run = runDemo(with({"--walk"}, option));
        EXPECT_EQ(run.exitCode, 0) << option << ":\n" << run.output;
    }
}

/// The first line of `output` that starts with `start`, or nothing.
std::optional<std::string> lineStartingWith(const std::string& output, const std::string& start) {
    const auto at = output.starts_with(start) ? 0 : output.find("\n" + start);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const auto begin = at == 0 ? 0 : at + 1;
    return output.substr(begin, output.find('\n', begin) - begin);
}

// Another card service knows its own cards, not the local one's: without --params the demo says at
// the start that its requests name no card and how to name one, and the service bears it out.
TEST(AnotherServiceWithoutParams, IsToldAtTheStartThatTheRequestsNameNoCard) {
    ui::testing::TestEnvironment environment;
    const OwnCardService service(cardservice::IssuerState{});
    ASSERT_TRUE(service.started());
    auto arguments = service.arguments();
    const auto params = std::find(arguments.begin(), arguments.end(), "--params");
    ASSERT_NE(params, arguments.end());
    arguments.erase(params, params + 2);
    arguments.push_back("--walk");

    const auto run = runDemo(arguments);

    const auto line = lineStartingWith(run.output, "Host: no --params, ");
    ASSERT_TRUE(line) << run.output;
    EXPECT_NE(line->find("the requests name no card (no entityId, no kitNo)"), std::string::npos) << *line;
    EXPECT_NE(line->find("--params '{\"entityId\":\"...\",\"kitNo\":\"...\"}'"), std::string::npos) << *line;
    EXPECT_NE(line->find("settings line"), std::string::npos) << *line;
    EXPECT_LT(run.output.find(*line), run.output.find("[fetchTenantConfig]")) << "before the first request";
    // What the line says is what the card service answers.
    EXPECT_NE(run.output.find("[fetchTenantConfig] status 400"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The card is not known"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const auto& secret :
         {service.privateKey(), service.token(), service.settings().serverPublicString}) {
        EXPECT_EQ(run.output.find(secret), std::string::npos) << run.output;
    }

    // With the card's parameters the card comes, and nothing is said of them.
    auto withParams = service.arguments();
    withParams.push_back("--walk");
    const auto named = runDemo(withParams);
    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_NE(named.output.find("[cardDetails] ASHA VERMA"), std::string::npos) << named.output;
    EXPECT_FALSE(lineStartingWith(named.output, "Host: no --params")) << named.output;
    // The local card service hands the demo its own card's parameters.
    const auto local = runDemo({"--walk"});
    EXPECT_EQ(local.exitCode, 0) << local.output;
    EXPECT_FALSE(lineStartingWith(local.output, "Host: no --params")) << local.output;
}

TEST(DemoOptionSyntax, AcceptsAnEqualsSignAsWellAsASeparateValue) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--flow=statements", "--approve-auth", "--theme=#12AB34"},
                             std::string("expect-screen NuvCDTransactionListViewController\n"));

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Host: presenting the framework (statements flow)"), std::string::npos)
        << run.output;
}

} // namespace
} // namespace demo::testing
