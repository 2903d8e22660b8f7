/*
 * Tests sound players over outputs placed in the shared output slot, and the shared audio session.
 * A recording output lists the file names it was asked to play, a missing ALSA device must play
 * silently, and files that cannot be opened or are not sounds give no player and an error text.
 */
#include "audio/AlsaSoundOutput.h"
#include "audio/Player.h"
#include "audio/RecordingSoundOutput.h"
#include "audio/Session.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using audio::Player;

/// A sound of the component library's resources, where the search bar finds its two.
std::filesystem::path sound(const std::string& name) {
    // QUELVARIN_TEST_SOUNDS is a macro naming the folder that holds the sounds.
    return std::filesystem::path(QUELVARIN_TEST_SOUNDS) / name;
}

TEST(PlayerTest, PlaysTheRecordingSoundsThroughTheOutput) {
    ui::testing::TestEnvironment env;
    const auto output = audio::RecordingSoundOutput::create();
    audio::SoundOutput::shared() = output;
    std::string error;
    const auto on = Player::create(sound("record_ON.wav"), error);
    const auto off = Player::create(sound("record_OFF.wav"), error);
    ASSERT_TRUE(on && off) << error;
    EXPECT_GT(on->duration(), 0.0);
    EXPECT_TRUE(on->play());
    EXPECT_TRUE(off->play());
    // The recording output keeps file names in play order, so the two calls show up as ON, then
    // OFF.
    EXPECT_EQ(output->played(), (std::vector<std::string>{"record_ON.wav", "record_OFF.wav"}));
}

TEST(PlayerTest, WithoutAnOutputDevicePlayingDoesNothingAndSaysNothing) {
    ui::testing::TestEnvironment env;
    const auto output = audio::AlsaSoundOutput::create("quelvarin_no_such_device");
    audio::SoundOutput::shared() = output;
    std::string error;
    const auto on = Player::create(sound("record_ON.wav"), error);
    ASSERT_TRUE(on) << error;
    // play still reports success with no device behind it.
    EXPECT_TRUE(on->play());
    EXPECT_TRUE(on->play());
    // Waits for the output's pending work, so any console line it would print is in before the
    // check.
    output->waitUntilIdle();
    EXPECT_EQ(env.consoleText(), "");
}

TEST(PlayerTest, AMissingOrBrokenSoundIsNoPlayer) {
    ui::testing::TestEnvironment env;
    std::string error;
    EXPECT_FALSE(Player::create(sound("no_such_sound.wav"), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // Info.json exists but is not a sound, so creation fails with some error text.
    EXPECT_FALSE(Player::create(sound("Info.json"), error));
    EXPECT_FALSE(error.empty());
}

TEST(SessionTest, SettingTheCategoryAndActivatingNeverFail) {
    ui::testing::TestEnvironment env;
    auto& session = audio::Session::shared();
    // Both calls give a falsy value on success, and the category and flags then read back as set.
    EXPECT_FALSE(session.setCategory(audio::Session::Category::playAndRecord, true));
    EXPECT_FALSE(session.setActive(true, true));
    EXPECT_EQ(session.category(), audio::Session::Category::playAndRecord);
    EXPECT_TRUE(session.defaultsToSpeaker());
    EXPECT_TRUE(session.isActive());
}

} // namespace
