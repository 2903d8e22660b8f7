/*
 * Starts the demo host as a child process through runDemo and checks what each run leaves behind:
 * its console output, the framework's log file, its exit code and, for some runs, the PNG pictures
 * it writes. The checks cover checked-in step scripts, inline steps, typed and piped input, and a
 * card service started by the test whose secrets are therefore known. Most of them also require
 * that nothing card-like or key-like (card numbers, expiry dates, long hexadecimal runs, OTPs,
 * tokens) reaches the output. Every test holds a TestEnvironment for as long as its runs last, and
 * some write their own files into its data folder.
 */
#include "cardservice/CardService.h"
#include "demo/DemoProcess.h"
#include "demo/OwnCardService.h"
#include "net/HttpTypes.h"
#include "render/Bitmap.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string_view>

namespace demo::testing {
namespace {

/// A card number as printed in groups of four.
std::string grouped(const std::string& number) {
    // The number is split into blocks of four by putting a space before every character whose
    // index is a positive multiple of four: "12345678" gives "1234 5678", and a 10-digit number
    // ends with a short block, as in "1234 5678 90".
    std::string text;
    for (std::size_t i = 0; i < number.size(); ++i) {
        text += (i > 0 && i % 4 == 0 ? " " : "") + std::string(1, number[i]);
    }
    return text;
}

/// Keys and request tokens are long hexadecimal texts; nothing the demo prints legitimately is.
bool holdsLongHexadecimalRun(const std::string& output) {
    // The pattern matches 32 or more hexadecimal characters in a row, so a 32-character key
    // matches and 31 characters do not. An unbroken run of 32 or more digits would also match; a
    // 16-digit card number alone would not.
    static const std::regex run("[0-9A-Fa-f]{32,}");
    // regex_search finds the run anywhere in the output, so one leaked token fails the check even
    // inside a longer line.
    return std::regex_search(output, run);
}

// Checks the card number twice, once as stored and once in the four-digit groups a screen prints,
// so a leak is caught in either form. The expiry date and the hexadecimal-run check follow. EXPECT
// is used rather than ASSERT, so every leak found is reported in a single run.
void expectNoCardData(const std::string& output, const cardservice::CardRecord& card) {
    EXPECT_EQ(output.find(card.cardNumber), std::string::npos) << "card number in:\n" << output;
    EXPECT_EQ(output.find(grouped(card.cardNumber)), std::string::npos) << "card number in:\n" << output;
    EXPECT_EQ(output.find(card.actualExpiryDate), std::string::npos) << "expiry date in:\n" << output;
    EXPECT_FALSE(holdsLongHexadecimalRun(output)) << "a key or token in:\n" << output;
}

// A parameter shared by both card-flow suites. The arguments hold the demo's options and, for
// CardScreenScript, the --script flag as well. The shown and never lists are searched in the
// output as plain substrings.
struct CardFlowCase {
    const char* name;
    std::vector<std::string> arguments;
    /// Texts the output shows, and secrets it never shows.
    std::vector<std::string> shown = {};
    std::vector<std::string> never = {};
};

// Makes gtest print only the case name when it reports a failing parameter, rather than a byte
// dump of the struct.
void PrintTo(const CardFlowCase& flowCase, std::ostream* out) {
    *out << flowCase.name;
}

// Holds the test environment as a member, so it exists before the test body starts the demo and
// lasts until the test ends.
class CardFlowScript : public ::testing::TestWithParam<CardFlowCase> {
protected:
    ui::testing::TestEnvironment environment;
};

TEST_P(CardFlowScript, PassesTheGateShowsTheCardScreenAndReportsUserClosed) {
    // Copied, because GetParam() is const and the card-flow script is appended to every case here.
    auto arguments = GetParam().arguments;
    arguments.insert(arguments.end(), {"--script", demoScript("card-flow.txt")});
    const auto run = runDemo(arguments);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("== Screen: NuvCDViewController =="), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Host: the framework closed with USER_CLOSED"), std::string::npos)
        << run.output;
    // Checked against a default-constructed record, because these runs use the demo's own local
    // card service and the test has no other card to compare with.
    expectNoCardData(run.output, cardservice::CardRecord{});
}

// The lambda names each instantiation after the case's name field. Such names must stay valid
// gtest identifiers, meaning letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Options, CardFlowScript,
                         ::testing::Values(CardFlowCase{"localService", {}},
                                           CardFlowCase{"localServiceOverTls", {"--tls"}},
                                           CardFlowCase{"promptsApprovedAutomatically", {"--approve-auth"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the statements flow to the end of a dispute. It checks the filter sheet's screen header and
// the success text, and requires no long hexadecimal run in the output.
TEST(StatementsScript, FiltersOpensATransactionAndRaisesADispute) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--flow", "statements", "--script", demoScript("statements-dispute.txt")});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("== Screen: NuvFilterListBottomSheetViewController =="), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Issue raised successfully!"), std::string::npos) << run.output;
    EXPECT_FALSE(holdsLongHexadecimalRun(run.output)) << "a key or token in:\n" << run.output;
    // The dispute form offers every reason as something to tap.
    for (const char* reason :
         {"Amount debited but transaction failed", "Charged more than once", "Transaction not made by me",
          "Incorrect amount charged", "Refund not received", "Other Issues"}) {
        // Each reason must appear as a list entry with the tap verb, the padding spaces and the
        // quoted label, so the check fails if a reason is merely printed somewhere else.
        EXPECT_NE(run.output.find(std::string("tap    TagView \"") + reason + "\""), std::string::npos)
            << reason << " in:\n"
            << run.output;
    }
}

/// The checked-in scripts of the card flow, each with the local card service's start it needs.
class CardScreenScript : public ::testing::TestWithParam<CardFlowCase> {
protected:
    ui::testing::TestEnvironment environment;
};

// In this suite the script path is already part of each case's arguments, so it is passed to
// runDemo without anything added.
TEST_P(CardScreenScript, RunsToTheEndWithoutCardDataOnTheConsole) {
    auto arguments = GetParam().arguments;
    const auto run = runDemo(arguments);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Host: the framework closed with USER_CLOSED"), std::string::npos)
        << run.output;
    expectNoCardData(run.output, cardservice::CardRecord{});
    // The shown texts may span several lines, as the callSupport case does, so a case can pin down
    // both the order of steps and the exact wording.
    for (const auto& text : GetParam().shown) {
        EXPECT_NE(run.output.find(text), std::string::npos) << text << " not in:\n" << run.output;
    }
    // Each never text is something the case itself passed in (an OTP, a date of birth, a bank
    // name) and must not be echoed back.
    for (const auto& secret : GetParam().never) {
        EXPECT_EQ(run.output.find(secret), std::string::npos) << secret << " in:\n" << run.output;
    }
}

// Each case starts the local service in the scenario its script expects. Several also list texts
// that must appear, and the inputs (OTP, date-of-birth forms, localized card digits) that must
// not.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CardScreenScript,
    ::testing::Values(
        CardFlowCase{"boundDeviceReveal",
                     {"--otp", "135790", "--script", demoScript("card-reveal.txt")},
                     {},
                     {"135790"}},
        CardFlowCase{"unboundDeviceBinding",
                     {"--scenario", "device-unbound-otp", "--otp", "246810", "--script",
                      demoScript("device-binding.txt")},
                     {"text=\"<secret>\""},
                     {"Green Valley", "246810"}},
        CardFlowCase{"lockedCard", {"--scenario", "card-locked", "--script", demoScript("locked-card.txt")}},
        CardFlowCase{"callSupport",
                     {"--scenario", "binding-call-support", "--support-number", "18001234567", "--script",
                      demoScript("call-support.txt")},
                     {"> tap-text Call Support\nPhone: the app asked to open tel://18001234567; a phone "
                      "offers to call 18001234567.\n"}},
        CardFlowCase{"setLimit", {"--scenario", "no-limits", "--script", demoScript("set-limit.txt")}},
        CardFlowCase{"limitsEveryChannel",
                     {"--scenario", "no-limits", "--script", demoScript("limits-every-channel.txt")},
                     {"ok: \"₹ 9,500\" is shown"}},
        // A German issuer's amounts: "2.500,5" read and shown in its form, in euros.
        CardFlowCase{
            "setLimitGerman",
            {"--country", "DE", "--scenario", "no-limits", "--script", demoScript("set-limit-de.txt")},
            {"ok: \"Enter the amount as 2.500,5\" is shown", "ok: \"€ 2.500,5\" is shown"}},
        CardFlowCase{"partialReplies",
                     {"--scenario",
                      "card-locked,cardDetails=no-status,fetchPreferences=partial-result,fetchTenantConfig="
                      "refused@3,validateDevice=null-exception",
                      "--script", demoScript("partial-replies.txt")}},
        CardFlowCase{"sentValues",
                     {"--scenario", "limits-as-numbers,card-number-arabic-indic,setPin=no-status", "--otp",
                      "135790", "--params",
                      R"({"entityId":"ENT-100245","kitNo":"KIT-7700123","dob":"15081990"})", "--script",
                      demoScript("sent-values.txt")},
                     {"ok: \"٤١١١ XXXX XXXX ١٢٣٤\" is shown", "ok: \"₹ 3,00,000\" is shown",
                      "ok: \"Your PIN may have been set, but this could not be confirmed."},
                     {"٤١١١١١١١١١١١١٢٣٤", "٤١١١ ١١١١ ١١١١ ١٢٣٤", "135790"}}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases use the default scenario. setPin lists every form of the date of birth it is given
// (as passed, split with slashes, and partly as an ISO date), so none of them may appear in the
// output.
INSTANTIATE_TEST_SUITE_P(
    ManageCard, CardScreenScript,
    ::testing::Values(CardFlowCase{"blockAndUnblock", {"--script", demoScript("block-unblock.txt")}},
                      CardFlowCase{"cardSettings", {"--script", demoScript("card-settings.txt")}},
                      CardFlowCase{"setPin",
                                   {"--otp", "135790", "--params",
                                    R"({"entityId":"ENT-100245","kitNo":"KIT-7700123","dob":"15081990"})",
                                    "--script", demoScript("set-pin.txt")},
                                   {"> pick 4 (a day)\n"},
                                   {"1990-08-1", "15081990", "15/08/1990", "135790"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Below the fold and by name: a list scrolled to its end reaches the end of rows measured on the
// way, and `tap-text` taps what the list names by that text.
TEST(ScrollAndTapTextScript, ScrollsToTheMeasuredEndAndTapsWhatTheListNames) {
    ui::testing::TestEnvironment environment;
    // The script scrolls a list to its end and then taps by text. The checks below depend on the
    // wording the script produces.
    const auto run = runDemo({"--script", demoScript("scroll-and-tap-text.txt")});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Finds the echo of the scroll step first. The result line is then searched only after that
    // point, so an identical line printed earlier in the run cannot satisfy the check.
    const auto scrolled = run.output.find("> scroll 6 to-bottom\n");
    ASSERT_NE(scrolled, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[6] scroll TableView #transactionsTableView (at 109 of 109 pt)", scrolled),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ok: \"ATM Transactions\" is shown"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ok: \"Issue raised successfully!\" is shown"), std::string::npos)
        << run.output;
}

/// The copy button's width in the last tree the demo printed of the card screen.
/// The last printed frame width of the copy button and of the title label inside it, with the
/// label's leading inset.
struct CopyButtonFrames {
    // All three values stay zero when no match is found. The titleWidth check in
    // expectWholeCopyTitle then fails rather than passing on an empty output.
    double buttonWidth = 0;
    double titleX = 0;
    double titleWidth = 0;
};

CopyButtonFrames copyButtonFrames(const std::string& output) {
    // The first group takes the number after the semicolon in the button's frame. The second and
    // third groups take the first number and the number after the semicolon in the frame of the
    // Label on the very next line. The check reads these as the x position and the width.
    static const std::regex frames(
        R"(Button #nuv_copyButton frame=\([^;]*; ([0-9.]+) [^\n]*\n\s*Label frame=\(([0-9.]+) [^;]*; ([0-9.]+) )");
    CopyButtonFrames found;
    // Every match overwrites found, so the result belongs to the last tree printed, which is the
    // one after the last step.
    for (auto match = std::sregex_iterator(output.begin(), output.end(), frames);
         match != std::sregex_iterator(); ++match) {
        found = {std::stod((*match)[1]), std::stod((*match)[2]), std::stod((*match)[3])};
    }
    return found;
}

// The copy button holds its whole title with even insets: a squeezed button shrank its title to an
// ellipsis a few points wide.
void expectWholeCopyTitle(const std::string& output) {
    const auto frames = copyButtonFrames(output);
    // The title must be wider than 20 pt. A title squeezed into an ellipsis is only a few points
    // wide and fails here.
    EXPECT_GT(frames.titleWidth, 20) << output;
    // Equal insets mean the button is the title plus the same inset on both sides. For example, a
    // title at x=12 that is 60 wide requires a button exactly 84 wide.
    EXPECT_DOUBLE_EQ(frames.buttonWidth, 2 * frames.titleX + frames.titleWidth) << output;
}

// On an Arabic screen the revealed number keeps its groups in order, and the copy button beside it
// keeps the whole of its title, as on an English screen.
TEST(ArabicCardScript, RevealsTheNumberInOrderWithTheCopyButtonWhole) {
    ui::testing::TestEnvironment environment;
    // The English run is made as well, because the copy button must hold its whole title in both
    // directions. An English layout that already failed would hide the cause of an Arabic failure.
    const auto english = runDemo({"--otp", "135790", "--script", demoScript("card-reveal.txt")});
    // ASSERT stops the test if the run failed, so the frame checks are never applied to a run that
    // ended early.
    ASSERT_EQ(english.exitCode, 0) << english.output;
    const auto arabic =
        runDemo({"--language", "ar", "--otp", "135790", "--script", demoScript("card-reveal-ar.txt")});
    ASSERT_EQ(arabic.exitCode, 0) << arabic.output;
    expectWholeCopyTitle(english.output);
    expectWholeCopyTitle(arabic.output);
    // Only the Arabic output is checked for card data. The English run is here for its copy-button
    // layout.
    expectNoCardData(arabic.output, cardservice::CardRecord{});
}

/// The card service run by the test, so that the test knows every secret the host is given.
class DemoAgainstAnotherService : public ::testing::TestWithParam<const char*> {
protected:
    // Builds an issuer state with card values the test sets itself, so every secret the host is
    // given is known and can be searched for in the output.
    void SetUp() override {
        cardservice::IssuerState state;
        state.card.cardNumber = "5500005555555559";
        state.card.cvv = "9817";
        state.card.actualExpiryDate = "2031-04-30";
        // The record is kept in the fixture, because the test later searches for these exact
        // values.
        card = state.card;
        service = std::make_unique<OwnCardService>(state);
        // ASSERT inside SetUp stops the test before its body runs when the service did not start.
        ASSERT_TRUE(service->started());
    }

    /// A file only its owner reads, holding `text` on its first line.
    std::string privateFile(const std::string& name, const std::string& text) const {
        // The file goes into the test environment's data folder, so it is removed along with that
        // folder.
        const auto file = environment.dataFolder() / name;
        // The text is written after two spaces and followed by a newline, so a run only succeeds
        // if the demo accepts the value with that whitespace around it.
        std::ofstream(file) << "  " << text << "\n";
        // With the default replace option this sets the whole mode to owner read and write,
        // removing any group or other bits the file was created with.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        return file.string();
    }

    /// The run's launch with the private key (and the service URL) given as `mode` says: as
    /// arguments, in files only their owner reads, or in the environment.
    DemoLaunch launchWithKey(const std::string& mode) const {
        DemoLaunch launch;
        // Starts from arguments that omit the key, and each mode then adds the key in its own way.
        launch.arguments = service->argumentsWithoutKey();
        if (mode == "keyFromFile") {
            launch.arguments.insert(
                launch.arguments.end(),
                {"--private-key-file", privateFile("app-key.txt", service->privateKey())});
        } else if (mode == "keyFromEnvironment") {
            launch.environment.push_back("QUELVARIN_DEMO_PRIVATE_KEY=" + service->privateKey());
        } else if (mode == "urlFromFileKeyFromEnvironment") {
            const auto url = std::find(launch.arguments.begin(), launch.arguments.end(), "--service-url");
            // Removes the --service-url flag together with the value that follows it, so the URL
            // reaches the demo only through the file.
            launch.arguments.erase(url, url + 2);
            launch.arguments.insert(
                launch.arguments.end(),
                {"--service-url-file", privateFile("service-url.txt", service->settings().dynamicURLString)});
            launch.environment.push_back("QUELVARIN_DEMO_PRIVATE_KEY=" + service->privateKey());
        } else {
            // The walk and cardFlowScript modes take this branch and pass the key as an argument,
            // using the service's full argument list.
            launch.arguments = service->arguments();
        }
        return launch;
    }

    ui::testing::TestEnvironment environment;
    cardservice::CardRecord card;
    std::unique_ptr<OwnCardService> service;
};

// Runs once per key mode. Each run must keep the URL, token, server public string, private key and
// CVV out of both the console and the framework log.
TEST_P(DemoAgainstAnotherService, KeepsKeysTokenAndCardDataOffTheConsole) {
    const std::string mode = GetParam();
    auto launch = launchWithKey(mode);
    // Walk mode exercises the protocol without the UI, so it gets --walk in place of a script, and
    // the check below looks for its masked card line rather than a screen header.
    if (mode == "walk") {
        launch.arguments.push_back("--walk");
    } else {
        launch.arguments.insert(launch.arguments.end(), {"--script", demoScript("card-flow.txt")});
    }
    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (mode == "walk") {
        // The card came through the protocol and was shown masked.
        EXPECT_NE(run.output.find("[cardDetails] ASHA VERMA  **** **** **** 5559"), std::string::npos)
            << run.output;
    } else {
        EXPECT_NE(run.output.find("== Screen: NuvCDViewController =="), std::string::npos) << run.output;
    }
    const auto& settings = service->settings();
    // The same five secrets are searched in both the output and the log, because the log holds
    // framework console lines the console itself never shows.
    for (const auto& secret : {settings.dynamicURLString, service->token(), settings.serverPublicString,
                               service->privateKey(), card.cvv}) {
        EXPECT_EQ(run.output.find(secret), std::string::npos) << "a secret reached the output:\n"
                                                              << run.output;
        EXPECT_EQ(run.frameworkLog.find(secret), std::string::npos) << "a secret reached the log:\n"
                                                                    << run.frameworkLog;
    }
    // The card number, its grouped form and the expiry date are this fixture's own values, not the
    // default record's.
    expectNoCardData(run.output, card);
    expectNoCardData(run.frameworkLog, card);
}

TEST(DemoCloseDuringThePrompt, CancelsTheLaunchAndEndsOnTheHostsScreenWithNothingPresented) {
    ui::testing::TestEnvironment environment;
    // The script closes the framework while the device-owner prompt is still waiting.
    const auto run = runDemo({"--script", demoScript("close-during-prompt.txt")});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    // rfind picks the last screen header in the output. The run must end on the host's screen.
    const auto lastScreen = run.output.rfind("== Screen: ");
    ASSERT_NE(lastScreen, std::string::npos) << run.output;
    EXPECT_TRUE(
        std::string_view(run.output).substr(lastScreen).starts_with("== Screen: IssuerHomeViewController =="))
        << run.output;
    // A close report here would mean the cancelled launch still reached the framework.
    EXPECT_EQ(run.output.find("Host: the framework closed with"), std::string::npos) << run.output;
    // One presentation came through: the one approved after the second present.
    std::size_t shown = 0;
    // Counts non-overlapping headers by restarting each search one character past the last match.
    // Exactly one card screen may appear.
    for (auto at = run.output.find("== Screen: NuvCDViewController =="); at != std::string::npos;
         at = run.output.find("== Screen: NuvCDViewController ==", at + 1)) {
        ++shown;
    }
    EXPECT_EQ(shown, 1u) << run.output;
}

TEST(DemoOutput, KeepsTheFrameworksConsoleInTheLogAndOnlyTheVisibleScreenInTheTree) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--script", demoScript("card-flow.txt")});

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("The framework's console goes to "), std::string::npos) << run.output;
    // Each framework line must be missing from the console and present in the log, which shows the
    // console was redirected rather than silenced.
    for (const char* frameworkLine : {"Initial Master data>>", "Bio Auth Success....", "fileurl"}) {
        EXPECT_EQ(run.output.find(frameworkLine), std::string::npos) << frameworkLine << " in:\n"
                                                                     << run.output;
        EXPECT_NE(run.frameworkLog.find(frameworkLine), std::string::npos) << frameworkLine;
    }
    expectNoCardData(run.frameworkLog, cardservice::CardRecord{});
    // Under the card screen, the host's screen is one line, not its tree.
    const auto cardScreen = run.output.find("== Screen: NuvCDViewController ==");
    ASSERT_NE(cardScreen, std::string::npos);
    // If "You can act on:" is missing, the length becomes very large and substr clamps it, so tree
    // runs to the end of the output.
    const auto list = run.output.find("You can act on:", cardScreen);
    const std::string tree = run.output.substr(cardScreen, list - cardScreen);
    // The host's title must not appear inside the card screen's tree. Only the note about the
    // covered screen is printed in its place.
    EXPECT_EQ(tree.find("Demo Issuer Bank"), std::string::npos) << tree;
    EXPECT_NE(tree.find("views of the screen below, covered by a full-screen presentation, are left out"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("#backImageView"), std::string::npos) << tree;
}

TEST(DemoOutput, VerboseShowsTheFrameworksConsoleInline) {
    ui::testing::TestEnvironment environment;
    // The steps text is passed as the second argument and is written to a script file for the run.
    const auto run =
        runDemo({"--verbose", "--approve-auth"}, std::string("expect-screen NuvCDViewController\n"));

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Initial Master data>>"), std::string::npos) << run.output;
    // With --verbose the framework's lines appear inline, so the notice that sends them to a log
    // file must not be printed.
    EXPECT_EQ(run.output.find("The framework's console goes to"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Modes, DemoAgainstAnotherService,
                         ::testing::Values("walk", "cardFlowScript", "keyFromFile", "keyFromEnvironment",
                                           "urlFromFileKeyFromEnvironment"));

// A card service the demo gets no reply from is named on the demo's own output with the reason, as
// its host and port: the rest of the URL it was given holds the session token.
TEST(DemoWithoutReply, NamesTheServicesHostAndPortAndWhy) {
    ui::testing::TestEnvironment environment;
    // Two cases: a stopped service, so nothing answers at its port, and a TLS service that keeps
    // running but whose certificate the demo does not trust.
    const struct {
        const char* name;
        bool tls;
        bool stopped;
        const char* reason;
    } cases[] = {
        {"nothing answers at the port", false, true, "Could not connect to the server."},
        {"a TLS peer it does not trust", true, false,
         "An SSL error has occurred and a secure connection to the server cannot be made."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cardservice::CardService::Options options;
        options.tls = c.tls;
        auto service = std::make_unique<OwnCardService>(cardservice::IssuerState{}, options);
        ASSERT_TRUE(service->started());
        // Arguments, token and address are copied before any reset, because resetting destroys the
        // service they come from.
        const auto arguments = service->arguments();
        const auto token = service->token();
        const auto address = service->baseUrl();
        // Keeps everything after the scheme. This is the host-and-port text the demo is expected
        // to name in its message.
        const auto location = address.substr(address.find("://") + 3);
        if (c.stopped) {
            // Destroying the service before the launch leaves its port with nothing answering,
            // which gives the connection-failure case.
            service.reset();
        }
        DemoLaunch launch;
        launch.arguments = arguments;
        launch.arguments.push_back("--approve-auth");
        launch.steps = "expect-text Something went wrong\n";
        const auto run = runDemo(launch);

        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The expected text is bounded by newlines, so it must stand as a whole line of output
        // rather than be part of a longer one.
        const std::string line =
            "\nHost: no reply from the card service at " + location + ": " + c.reason + "\n";
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "in:\n" << run.output;
        // The token is part of the URL the demo was given, so naming only the host and port must
        // keep it out of the output.
        EXPECT_EQ(run.output.find(token), std::string::npos) << run.output;
        EXPECT_FALSE(holdsLongHexadecimalRun(run.output)) << run.output;
    }
}

TEST(DemoSnapshots, EveryStepLeavesAPictureOfTheScreen) {
    ui::testing::TestEnvironment environment;
    const auto folder = environment.dataFolder() / "snapshots";
    const auto run = runDemo({"--script", demoScript("card-flow.txt"), "--snapshots", folder.string()});

    ASSERT_EQ(run.exitCode, 0) << run.output;
    // One picture per step shown: the gate, the card screen, the host's screen after the close.
    for (const char* name : {"step-001.png", "step-002.png", "step-003.png"}) {
        // Each picture must exist and be 750 by 1334 pixels. ASSERT stops the test at the first
        // missing one.
        const auto picture = ui::render::Bitmap::readPng(folder / name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width(), 750) << name;
        EXPECT_EQ(picture->height(), 1334) << name;
    }
    // This dereference needs no further check, because the loop above already asserted that
    // step-003.png could be read.
    const auto home = ui::render::Bitmap::readPng(folder / "step-003.png");
    std::size_t inked = 0;
    // Samples every fourth pixel in each direction, which is 188 columns by 334 rows, or 62,792
    // samples. Each sample whose red channel is below 128 is counted as inked.
    for (int y = 0; y < home->height(); y += 4) {
        for (int x = 0; x < home->width(); x += 4) {
            inked += home->pixel(x, y).red < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100u) << "the host's screen shows its title and buttons";
}

// A folder that was there before is the person's: its mode stays, and so do the pictures of an
// earlier run. One that others may enter is refused, naming it and its mode; a private one gets
// the new pictures after the old.
TEST(DemoSnapshots, AnExistingFolderKeepsItsModeAndItsPictures) {
    // Mode 0755 lets others read and enter the folder, so the run is refused with exit code 2.
    // Mode 0700 is accepted, with exit code 0.
    const struct {
        std::filesystem::perms mode;
        int exitCode;
        const char* said;
        bool writes;
    } cases[] = {
        {std::filesystem::perms(0755), 2, ": may be read by other users (mode 0755)", false},
        {std::filesystem::perms(0700), 0, " holds pictures up to step-001.png, which are kept", true},
    };
    for (const auto& example : cases) {
        // A fresh environment per case keeps the two folders and their runs apart.
        ui::testing::TestEnvironment environment;
        const auto folder = environment.dataFolder() / "pictures";
        std::filesystem::create_directory(folder);
        std::filesystem::permissions(folder, example.mode);
        const std::string earlier = "an earlier run's picture";
        // The earlier file is plain text, not a PNG, so the byte-for-byte comparison below shows
        // it was left alone, not rewritten.
        std::ofstream(folder / "step-001.png") << earlier;

        const auto run = runDemo({"--script", demoScript("card-flow.txt"), "--snapshots", folder.string()});

        EXPECT_EQ(run.exitCode, example.exitCode) << run.output;
        EXPECT_NE(run.output.find(folder.string() + example.said), std::string::npos) << run.output;
        // The folder's mode must be exactly what the test set, whether or not the run was refused.
        EXPECT_EQ(std::filesystem::status(folder).permissions(), example.mode) << run.output;
        std::ifstream kept(folder / "step-001.png");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), earlier);
        // step-002.png exists only when the run was allowed to write. This shows the new pictures
        // follow the kept one rather than replacing it.
        EXPECT_EQ(ui::render::Bitmap::readPng(folder / "step-002.png").has_value(), example.writes);
    }
}

TEST(DemoToast, IsInTheTreeAndThePictureWhileItIsOnScreen) {
    ui::testing::TestEnvironment environment;
    const auto folder = environment.dataFolder() / "snapshots";
    const auto run = runDemo(
        {"--otp", "135790", "--snapshots", folder.string(), "--script", demoScript("card-reveal.txt")});

    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The copy tap is found first. The toast and the snapshot path are then searched only after
    // it, so they belong to that step.
    const auto copied = run.output.find("> tap-id nuv_copyButton\n");
    ASSERT_NE(copied, std::string::npos);
    const auto toast = run.output.find("ToastLabel ", copied);
    ASSERT_NE(toast, std::string::npos) << run.output;
    // Takes only the toast's own line of the tree, so the alpha check cannot match an attribute of
    // another view.
    const auto line = run.output.substr(toast, run.output.find('\n', toast) - toast);
    EXPECT_NE(line.find("text=\" Copied \""), std::string::npos) << line;
    EXPECT_EQ(line.find("alpha="), std::string::npos) << "shown whole, as on screen: " << line;
    // The picture of that step shows the toast's green.
    const auto named = run.output.find("Snapshot: ", copied);
    ASSERT_NE(named, std::string::npos);
    const auto start = named + std::string("Snapshot: ").size();
    const auto picture =
        ui::render::Bitmap::readPng(run.output.substr(start, run.output.find('\n', start) - start));
    ASSERT_TRUE(picture);
    std::size_t green = 0;
    // Samples every second pixel and counts exact matches of a single opaque green. More than 100
    // matches means the toast was drawn into the picture.
    for (int y = 0; y < picture->height(); y += 2) {
        for (int x = 0; x < picture->width(); x += 2) {
            green += picture->pixel(x, y) == ui::render::Bitmap::Pixel{0x00, 0x8A, 0x17, 0xFF} ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100u);
}

// A person approves and then waits: the alert that closes the framework two seconds later, and the
// host's screen after it, are shown when they happen, before the person types anything more.
TEST(DemoAtTheTerminal, ShowsAScreenThatChangesWhileThePersonWaits) {
    ui::testing::TestEnvironment environment;
    const std::string closed = "Host: the framework closed with SOMETHING_WENTWORNG";
    DemoLaunch launch;
    // The scenario makes the card-details request fail, which brings up the alert that closes the
    // framework a little later while the input is still open.
    launch.arguments = {"--scenario", "cardDetails=403"};
    launch.input = "y\n";
    // Input stays open until the close line has appeared and the host's screen header follows it.
    // This shows both were printed while the person was still waiting.
    launch.inputEnds = [&](const std::string& output) {
        const auto at = output.find(closed);
        return at != std::string::npos &&
               output.find("== Screen: IssuerHomeViewController ==", at) != std::string::npos;
    };
    // If the output never satisfies inputEnds, the input ends after 20 seconds, and the checks
    // below then report what was missing.
    launch.inputSeconds = 20;

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto at = run.output.find(closed);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("== Screen: IssuerHomeViewController ==", at), std::string::npos) << run.output;
}

// Steps piped in show after their prompts as a terminal shows typed ones: the answer after the
// device-owner question, each step after "> " with typed text by its length only, and a line asked
// for unseen ends where it was asked, never shown.
TEST(DemoOnPipedInput, ShowsEachStepAfterItsPrompt) {
    ui::testing::TestEnvironment environment;
    DemoLaunch launch;
    // The input answers the prompt with n, waits, adds a comment line, types text inline, and then
    // gives a type step without text, whose text arrives on the next line.
    launch.input =
        "n\nwait 3\n# the host's screen\ntype 1 4929123412341234\ntype 1\n5500005555555559\nquit\n";

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each expected piece is a step echo exactly as a terminal would show it after the prompt.
    // Typed text is reported only by its length.
    for (const char* shown :
         {"(To view your Card number and CVV)? [y/n] n\nThe device owner declined.\n", "> \n",
          "> type 1 (16 characters)\n", "> type 1\nText to type (not shown): \n", "> quit\n"}) {
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    }
    // None of the typed digits and none of the comment text may be printed anywhere.
    EXPECT_EQ(run.output.find("4929123412341234"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("5500005555555559"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the host's screen"), std::string::npos) << run.output;
}

// Each case is steps given inline, the exit code it must end with, a text it must print, and
// optionally a text it must not print and the demo options to run with.
struct StepsCase {
    const char* name;
    const char* steps;
    int exitCode;
    /// A line the run prints.
    std::string said;
    /// A text it must never print.
    const char* never = "";
    /// The demo's options.
    std::vector<std::string> arguments = {};
};

void PrintTo(const StepsCase& stepsCase, std::ostream* out) {
    *out << stepsCase.name;
}

class Steps : public ::testing::TestWithParam<StepsCase> {
protected:
    ui::testing::TestEnvironment environment;
};

TEST_P(Steps, RunAsScriptedAndFailOnAFailedStep) {
    const auto& step = GetParam();
    // The steps are passed inline, so they are written to a script file for this run.
    const auto run = runDemo(step.arguments, std::string(step.steps));

    EXPECT_EQ(run.exitCode, step.exitCode) << run.output;
    EXPECT_NE(run.output.find(step.said), std::string::npos) << run.output;
    // never is optional. Cases that leave it empty skip this check.
    if (*step.never != '\0') {
        EXPECT_EQ(run.output.find(step.never), std::string::npos) << run.output;
    }
}

// Most failing cases expect exit code 1 and a message. Several of them feed in a card-number-like
// text to show that refusals name only a verb or a length.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Steps,
    ::testing::Values(
        StepsCase{"textThatIsNotShown", "expect-text Words on no screen\n", 1,
                  "Expected to see \"Words on no screen\"; it is not shown."},
        StepsCase{"elementThatIsNotListed", "deny\ntap 99\n", 1, "There is no element [99] in the list"},
        StepsCase{"elementWithoutANumber", "deny\ntap\n", 1,
                  "> tap\n`tap` needs the number of an element in the list under the screen, e.g. `tap 2`.\n",
                  "There is no element"},
        // A check without what it looks for is refused as it is read, not waited for.
        StepsCase{"screenCheckWithoutAName", "deny\nexpect-screen\n", 1,
                  "> expect-screen\n`expect-screen` needs the name of a screen, e.g. `expect-screen "
                  "NuvCDViewController`.\nScript failed at line 2: expect-screen\n",
                  "Expected  on top"},
        StepsCase{"closeCheckWithoutAReason", "deny\nexpect-close   \n", 1,
                  "> expect-close\n`expect-close` needs the reason the framework reports, e.g. `expect-close "
                  "USER_CLOSED`.\nScript failed at line 2: expect-close\n",
                  "Expected the framework to close with \"\""},
        StepsCase{"unknownStep", "dance\n", 1, "Unknown step: dance; type `help`", "(the rest is not shown)"},
        StepsCase{"unknownStepWithARest", "dance wildly\n", 1, "Unknown step: dance (the rest is not shown)",
                  "wildly"},
        StepsCase{"elementNumberWhileThePromptWaits", "tap 1\n", 1,
                  "The device-owner prompt is waiting: answer y or n first.", "There is no element"},
        StepsCase{"typedTextIsNeverEchoed", "type 1 4929123412341234\n", 1, "> type 1 (16 characters)",
                  "4929123412341234"},
        StepsCase{"misspeltStepShowsItsVerbOnly", "deny\ntyp 1 4929123412341234\n", 1,
                  "Script failed at line 2: typ (the rest is not shown)", "4929123412341234"},
        StepsCase{"stepThatIsANumberIsNotShown", "4929123412341234\n", 1,
                  "Script failed at line 1: (a step that is not shown)", "4929123412341234"},
        StepsCase{"tapTextNotOnScreenShowsItsLength", "deny\ntap-text 4929123412341234\n", 1,
                  "No visible text to tap: tap-text (16 characters).", "4929123412341234"},
        StepsCase{"hostScreenTakesNoTapsUnderThePrompt", "tap-text Open statements\n", 1,
                  "Button is under the device-owner authentication prompt", "(statements flow)"},
        StepsCase{"offScreenElementSaysToScrollFirst", "deny\nwait 3\ntap 5\n", 1,
                  "Element [5] is off screen: scroll first, e.g. `scroll 1 down`."},
        StepsCase{"aRowNotBuiltYetSaysToScrollFirst", "approve\nexpect-screen NuvCDViewController\ntap 10\n",
                  1, "Element [10] is off screen: scroll first, e.g. `scroll 6 down`."},
        StepsCase{"scrollToBottomReachesTheEndOfRowsMeasuredOnTheWay",
                  "approve\nexpect-screen NuvCDViewController\nscroll 6 to-bottom\n", 0,
                  "[6] scroll TableView #transactionsTableView (at 109 of 109 pt)"},
        StepsCase{
            "tapTextOffScreenSaysWhichViewToScroll",
            "approve\nexpect-screen NuvCDTransactionListViewController\ntap-id filterView\n"
            "tap-text Last 3 Months\nexpect-no-text No transactions\ntap-id transactionRow\n"
            "tap-text Raise an Issue\nexpect-screen NuvRaiseDisputeViewController\n"
            "tap-text Other Issues\n",
            1,
            "> tap-text Other Issues\nElement [18] is off screen: scroll first, e.g. `scroll 2 down`.\n",
            "",
            {"--flow", "statements"}},
        StepsCase{"tapTextTapsTheButtonOverTheTitle",
                  "approve\ntap-text Manage Card\nexpect-screen ManageCardViewController\n"
                  "tap-text Card Settings\nexpect-text ATM Transactions\n",
                  0, "ok: \"ATM Transactions\" is shown", "is covered by"},
        StepsCase{"scrollingReachesTheHelpSection",
                  "deny\nwait 3\nscroll 1 to-bottom\ntap 5\nexpect-text any day\n", 0,
                  "[5] tap    Button \"Contact the bank\"\n"},
        StepsCase{"dragScrollsByTheFingersDistance", "deny\nwait 3\nscroll 1 to-bottom\ndrag 1 0 100\n", 0,
                  "[1] scroll ScrollView #homeScroll (at 53 of 153 pt)"},
        StepsCase{
            "scrollUpStopsAtTheTop", "deny\nwait 3\nscroll 1 down\nscroll 1 up\n", 0,
            "(at 0 of 153 pt)\n  [2] tap    Button \"Open card\"\n  [3] tap    Button \"Open statements\"\n  "
            "[4] tap    Button \"Try the components\"\n  [5] tap    Button \"Contact the bank\" (scroll to "
            "reach)"},
        StepsCase{"scrollOfAnElementThatDoesNotScroll", "deny\nwait 3\nscroll 2 down\n", 1,
                  "that is not a scroll, table or collection view"},
        StepsCase{"scrollWithoutADirection", "deny\nwait 3\nscroll 1 sideways\n", 1,
                  "scroll takes up, down or to-bottom"},
        StepsCase{"dragWithoutDistances", "deny\nwait 3\ndrag 1 far\n", 1,
                  "drag takes an element and two distances in points"},
        StepsCase{"declinedGateKeepsTheHostScreen",
                  "deny\nexpect-screen IssuerHomeViewController\nexpect-no-text The card framework closed\n",
                  0, "The device owner declined."},
        StepsCase{
            "hostDismissesWithoutAReport",
            "approve\nexpect-screen NuvCDViewController\nclose\nexpect-screen IssuerHomeViewController\n"
            "expect-no-text The card framework closed\n",
            0, "Host: dismissing the framework", "Host: the framework closed with"},
        StepsCase{"homeButtonOpensStatements",
                  "approve\ntap-id backImageView\nexpect-close USER_CLOSED\ntap-text Open statements\n"
                  "expect-prompt To view your Card number and CVV\napprove\n"
                  "expect-screen NuvCDTransactionListViewController\n",
                  0, "Host: presenting the framework (statements flow)"},
        StepsCase{"approvingWithoutAPrompt", "approve\napprove\n", 1, "No device-owner prompt is waiting."},
        StepsCase{"arabicHostShowsTheFrameworksTextsInArabic",
                  "approve\nexpect-text المعاملات الأخيرة\ntap-id nuv_SecurityViewButton\nexpect-text أدخل "
                  "رمز التحقق\n",
                  0,
                  "tap    Button #viewAllButton \"عرض الكل\"",
                  "Recent Transactions",
                  {"--language", "ar"}},
        StepsCase{"alertButtonsAreListed",
                  "approve\nexpect-text Retry\n",
                  0,
                  "You can act on:\n  [1] tap    ActionView \"Retry\"\n  [2] tap    ActionView \"Cancel\"\n",
                  "Nothing to act on.",
                  {"--scenario", "cardDetails=500"}},
        StepsCase{"aLongWaitForTheServiceIsTold",
                  "approve\nexpect-screen NuvCDViewController\n",
                  0,
                  // The request's own time limit, after which no reply is reported.
                  "> approve\nThe device owner approved.\nWaiting for the card service (it gives up after " +
                      std::to_string(std::lround(net::Request{}.timeout)) + " s)... ",
                  "",
                  {"--scenario", "cardDetails=delay:3500"}},
        StepsCase{"aControlThatDoesNothingYetIsMarkedDisabled",
                  "approve\ntap-id nuv_SecurityViewButton\nexpect-text Enter OTP\n", 0,
                  "tap    Button #OTPView.verifyBtn \"Verify\" (disabled)"},
        StepsCase{"typingACodeCarriesOnIntoTheNextBox",
                  "approve\ntap-id nuv_SecurityViewButton\nexpect-text Enter OTP\n"
                  "type-id OTPFieldView.box1 135790\ntap-id OTPView.verifyBtn\n"
                  "expect-prompt To view your Card number and CVV\napprove\nexpect-text Copy\n",
                  0,
                  "ok: \"Copy\" is shown",
                  "stopped editing while typing",
                  {"--otp", "135790"}},
        StepsCase{"backspaceAndClearDeleteThroughTheField",
                  "approve\ntap-id nuv_transaction_limit_view\ntap-text ATM Withdrawal\n"
                  "type-id amountTextField.textField 7500\nexpect-text ₹ 7500\nbackspace 5 2\n"
                  "expect-text ₹ 75\nexpect-no-text ₹ 750\nclear 5\nexpect-no-text ₹ 7\n",
                  0,
                  "> backspace 5 2\n",
                  "",
                  {"--scenario", "no-limits"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The microphone option feeds a recorded file in as speech. The spoken merchant name must then
// appear as the search field's text.
TEST(VoiceSearchScript, SearchesBySpeechAndTriesEveryComponentOfTheComponentsScreen) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--microphone", demoScript("voice-search-starbucks.wav"), "--script",
                              demoScript("voice-search.txt")});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("== Screen: ComponentsViewController =="), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("text=\"starbucks\""), std::string::npos) << "the spoken name fills the field";
    // The script also types a code, and it must not be printed.
    EXPECT_EQ(run.output.find("4271"), std::string::npos) << "the code typed never shows";
}

TEST(VoiceSearchScript, AMerchantSaidInAnotherSynthesizersVoiceFillsTheFieldWhileHeld) {
    // flite's recording ends as the word does: no pause follows it before the release cancels.
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--microphone", demoScript("voice-search-spotify.wav"), "--script",
                              demoScript("voice-search-spotify.txt")});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("text=\"spotify\""), std::string::npos) << run.output;
}

TEST(VoiceSearchScript, ANameThatIsNoMerchantShowsNoMerchant) {
    ui::testing::TestEnvironment environment;
    // A name that matches no merchant leaves the merchants list hidden, which the script confirms
    // with its not-shown check.
    const auto run = runDemo({"--microphone", demoScript("voice-search-amazon.wav"), "--script",
                              demoScript("voice-search-amazon.txt")});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ok: \"Merchants:\" is not shown"), std::string::npos) << run.output;
}

// A machine without a capture device: holding the microphone says it cannot be used, never
// "Listening..." for words nothing hears. ALSA is given an empty configuration, so that no device
// is found wherever the test runs.
TEST(VoiceSearchScript, WithoutACaptureDeviceTheFieldSaysTheMicrophoneCannotBeUsed) {
    ui::testing::TestEnvironment environment;
    const auto noDevices = environment.dataFolder() / "alsa.conf";
    // Creates an empty configuration file. The variable below points ALSA at it, so no capture
    // device is configured.
    std::ofstream(noDevices) << "";
    DemoLaunch launch;
    launch.environment = {"ALSA_CONFIG_PATH=" + noDevices.string()};
    // The steps skip the card flow by closing at the prompt, open the components screen, and hold
    // and release the microphone. The unavailable message must show while it is held and be gone
    // after release.
    launch.steps = "expect-prompt To view your Card number and CVV\n"
                   "close\n"
                   "tap-text Try the components\n"
                   "expect-screen ComponentsViewController\n"
                   "hold-id searchMic\n"
                   "expect-text Microphone unavailable\n"
                   "expect-no-text Listening...\n"
                   "release-id searchMic\n"
                   "expect-no-text Microphone unavailable\n";

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The reason is looked for in the framework log, because the framework's console lines go
    // there rather than to the output.
    EXPECT_NE(run.frameworkLog.find("Audio engine could not start: no audio device"), std::string::npos)
        << run.frameworkLog;
}

} // namespace
} // namespace demo::testing
