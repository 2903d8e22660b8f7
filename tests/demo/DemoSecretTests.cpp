#include "demo/DemoProcess.h"
#include "demo/OwnCardService.h"
#include "render/Bitmap.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <utility>

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

/// The picture the demo wrote after the screen that `step` then acted on (the last one named
/// before the step in the output).
fs::path pictureBefore(const std::string& output, const std::string& step) {
    const auto at = output.find("> " + step + "\n");
    const auto named = output.rfind("Snapshot: ", at);
    if (at == std::string::npos || named == std::string::npos) {
        return {};
    }
    const auto start = named + std::string("Snapshot: ").size();
    return output.substr(start, output.find('\n', start) - start);
}

/// The rows of `picture` down to `rows`, as they are drawn.
std::vector<ui::render::Bitmap::Pixel> topRows(const ui::render::Bitmap& picture, int rows) {
    std::vector<ui::render::Bitmap::Pixel> pixels;
    for (int y = 0; y < std::min(rows, picture.height()); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            pixels.push_back(picture.pixel(x, y));
        }
    }
    return pixels;
}

/// The lines of the card face's number, expiry and security code in the screen printed before
/// `step`.
std::string cardDataLinesBefore(const std::string& output, const std::string& step) {
    const auto at = output.find("> " + step + "\n");
    const auto screen = output.rfind("== Screen: ", at);
    if (at == std::string::npos || screen == std::string::npos) {
        return {};
    }
    std::string lines;
    for (const char* identifier : {"#nuv_NumberOnCard ", "#nuv_ExpiryLabel ", "#nuv_SecurityCodeLabel "}) {
        const auto line = output.find(identifier, screen);
        if (line == std::string::npos || line > at) {
            return {};
        }
        const auto start = output.rfind('\n', line) + 1;
        lines += output.substr(start, output.find('\n', line) - start) + "\n";
    }
    return lines;
}

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class DemoSecretPictures : public ::testing::Test {
protected:
    struct Reveal {
        DemoRun run;
        fs::path hidden;
        fs::path revealed;
    };

    /// The cardholder's card with these details.
    static cardservice::CardRecord cardWith(std::string number, std::string expiry, std::string cvv) {
        cardservice::CardRecord card;
        card.cardNumber = std::move(number);
        card.actualExpiryDate = std::move(expiry);
        card.cvv = std::move(cvv);
        return card;
    }

    /// Reveals `card` from a card service of the test's own, with pictures written to `folder`.
    Reveal reveal(const cardservice::CardRecord& card, const fs::path& folder) const {
        cardservice::IssuerState state;
        state.card = card;
        state.fixedOtp = "135790";
        OwnCardService service(state);
        EXPECT_TRUE(service.started());
        auto arguments = service.arguments();
        arguments.insert(arguments.end(),
                         {"--snapshots", folder.string(), "--script", demoScript("card-reveal.txt")});
        Reveal result{runDemo(arguments), {}, {}};
        result.hidden = pictureBefore(result.run.output, "tap-id nuv_SecurityViewButton");
        result.revealed = pictureBefore(result.run.output, "tap-id nuv_copyButton");
        return result;
    }

    /// Reveals each card in a run of its own, pictures in the folders "first" and "second".
    std::pair<Reveal, Reveal> revealEach(const cardservice::CardRecord& first,
                                         const cardservice::CardRecord& second) const {
        auto runs = std::pair(reveal(first, environment.dataFolder() / "first"),
                              reveal(second, environment.dataFolder() / "second"));
        EXPECT_EQ(runs.first.run.exitCode, 0) << runs.first.run.output;
        EXPECT_EQ(runs.second.run.exitCode, 0) << runs.second.run.output;
        return runs;
    }

    ui::testing::TestEnvironment environment;
};

// The card face as the picture shows it: above the tiles (the card ends 331 points down).
constexpr int cardFaceRows = 700;

TEST_F(DemoSecretPictures, ARevealedCardIsDrawnMaskedInFilesOnlyItsOwnerReads) {
    const auto [one, two] = revealEach(cardWith("4111234567891111", "2029-08-31", "318"),
                                       cardWith("4111987654321111", "2031-04-30", "927"));

    const auto hidden = ui::render::Bitmap::readPng(one.hidden);
    const auto revealedFirst = ui::render::Bitmap::readPng(one.revealed);
    const auto revealedSecond = ui::render::Bitmap::readPng(two.revealed);
    ASSERT_TRUE(hidden && revealedFirst && revealedSecond) << one.run.output;
    // Different numbers, expiry dates and security codes draw the same revealed face: nothing of
    // them is in the picture, though the face did change from its masked form.
    EXPECT_TRUE(topRows(*revealedFirst, cardFaceRows) == topRows(*revealedSecond, cardFaceRows));
    EXPECT_FALSE(topRows(*revealedFirst, cardFaceRows) == topRows(*hidden, cardFaceRows));
    EXPECT_EQ(modeOf(environment.dataFolder() / "first"), 0700u);
    for (const auto& entry : fs::directory_iterator(environment.dataFolder() / "first")) {
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
    }
}

// A security code of four digits and one of three, revealed: each is masked as the same whole row
// of bullets in a frame of the same size, in the printed screen and in the picture.
TEST_F(DemoSecretPictures, AMaskAndItsFrameTellNothingOfTheSecretsLength) {
    const auto [one, two] = revealEach(cardWith("4111234567891111", "2029-08-31", "318"),
                                       cardWith("4111987654321111", "2031-11-30", "9817"));

    const auto revealed = cardDataLinesBefore(one.run.output, "tap-id nuv_copyButton");
    ASSERT_NE(revealed.find("#nuv_SecurityCodeLabel frame=("), std::string::npos) << one.run.output;
    EXPECT_EQ(revealed, cardDataLinesBefore(two.run.output, "tap-id nuv_copyButton"));
    // All three are masked there.
    std::size_t masked = 0;
    for (auto at = revealed.find("text=\"<secret>\""); at != std::string::npos;
         at = revealed.find("text=\"<secret>\"", at + 1)) {
        ++masked;
    }
    EXPECT_EQ(masked, 3u) << revealed;
    const auto first = ui::render::Bitmap::readPng(one.revealed);
    const auto second = ui::render::Bitmap::readPng(two.revealed);
    ASSERT_TRUE(first && second) << one.run.output;
    EXPECT_TRUE(topRows(*first, cardFaceRows) == topRows(*second, cardFaceRows));
}

/// Runs the demo with `arguments` to the card screen and reads its process list entry once it
/// shows a screen.
std::string commandLineWhileRunning(std::vector<std::string> arguments, DemoRun& run) {
    DemoLaunch launch;
    launch.arguments = std::move(arguments);
    launch.steps = "approve\nexpect-screen NuvCDViewController\n";
    std::string shown;
    launch.watch = [&](pid_t pid, const std::string& output) {
        if (shown.empty() && output.find("== Screen: ") != std::string::npos) {
            shown = commandLineOf(pid);
        }
    };
    run = runDemo(launch);
    return shown;
}

// At a terminal, a code left out of its step is asked for with the terminal's echo off: neither the
// terminal nor the demo shows it, and the next step typed shows again as it is typed.
TEST(DemoAtATerminal, ACodeTypedUnseenNeverShowsAndTheEchoComesBack) {
    ui::testing::TestEnvironment environment;
    const std::string prompt =
        "Approve device-owner authentication (To view your Card number and CVV)? [y/n] ";
    DemoLaunch launch;
    launch.arguments = {"--otp", "135790"};
    launch.typing = {{prompt, "y"},
                     {"== Screen: NuvCDViewController ==", "tap-id nuv_SecurityViewButton"},
                     {"Enter OTP", "type-id OTPFieldView.box1"},
                     {"Text to type (not shown): ", "135790"},
                     {"== Screen: ", "tap-id OTPView.verifyBtn"},
                     {prompt, "y"},
                     {"== Screen: NuvCDViewController ==", "quit"}};
    launch.inputSeconds = 60;

    const auto run = runDemo(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("135790"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("(not shown): \r\n"), std::string::npos) << "the line's end shows:\n"
                                                                       << run.output;
    EXPECT_NE(run.output.find("tap-id OTPView.verifyBtn\r\n"), std::string::npos) << "the echo is back:\n"
                                                                                  << run.output;
    EXPECT_NE(run.output.find("Copy"), std::string::npos) << "the code revealed the card:\n" << run.output;
}

// Interrupted while a code is asked for, the demo ends with the terminal echoing again: the shell
// after it shows what is typed.
TEST(DemoAtATerminal, AnInterruptWhileACodeIsAskedForPutsTheEchoBack) {
    ui::testing::TestEnvironment environment;
    DemoLaunch launch;
    launch.arguments = {"--approve-auth"};
    launch.typing = {{"== Screen: NuvCDViewController ==", "tap-id nuv_SecurityViewButton"},
                     {"Enter OTP", "type-id OTPFieldView.box1"}};
    bool interrupted = false;
    launch.watch = [&](pid_t pid, const std::string& output) {
        if (!interrupted && output.find("(not shown): ") != std::string::npos) {
            interrupted = kill(pid, SIGINT) == 0;
        }
    };

    const auto run = runDemo(launch);

    EXPECT_TRUE(interrupted) << run.output;
    EXPECT_EQ(run.exitCode, -1) << "ended by the interrupt:\n" << run.output;
    EXPECT_TRUE(run.terminalEchoes) << run.output;
}

TEST(DemoArguments, SecretsAreBlankedInTheProcessListOnceRead) {
    ui::testing::TestEnvironment environment;
    DemoRun local;
    const auto localLine =
        commandLineWhileRunning({"--otp", "135790", "--params",
                                 R"({"entityId":"ENT-100245","kitNo":"KIT-7700123","dob":"15081990"})"},
                                local);

    cardservice::IssuerState state;
    OwnCardService service(state);
    ASSERT_TRUE(service.started());
    auto arguments = service.argumentsWithoutKey();
    arguments.push_back("--private-key=" + service.privateKey());
    DemoRun another;
    const auto anotherLine = commandLineWhileRunning(arguments, another);

    EXPECT_EQ(local.exitCode, 0) << local.output;
    EXPECT_EQ(another.exitCode, 0) << another.output;
    ASSERT_FALSE(localLine.empty());
    ASSERT_FALSE(anotherLine.empty());
    EXPECT_EQ(localLine.find("135790"), std::string::npos);
    EXPECT_EQ(localLine.find("15081990"), std::string::npos);
    EXPECT_NE(localLine.find("ENT-100245"), std::string::npos) << "only the date of birth is blanked";
    EXPECT_EQ(anotherLine.find(service.privateKey()), std::string::npos);
    EXPECT_EQ(anotherLine.find(service.token()), std::string::npos);
    EXPECT_NE(anotherLine.find("--private-key="), std::string::npos);
}

TEST(DemoArguments, APrivateKeyFileOthersMayReadIsRefusedByNameAndMode) {
    ui::testing::TestEnvironment environment;
    cardservice::IssuerState state;
    OwnCardService service(state);
    ASSERT_TRUE(service.started());
    const auto file = environment.dataFolder() / "app-key.txt";
    std::ofstream(file) << service.privateKey() << "\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    auto arguments = service.argumentsWithoutKey();
    arguments.insert(arguments.end(), {"--private-key-file", file.string()});

    const auto run = runDemo(arguments);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--private-key-file " + file.string() +
                              ": may be read by other users (mode 0644); make it 0600"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(service.privateKey()), std::string::npos) << run.output;
}

} // namespace
} // namespace demo::testing
