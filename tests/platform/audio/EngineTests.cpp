/*
 * Tests the audio engine against input sources put in the shared input slot: a scripted input the
 * test feeds by hand, an ALSA device that does not exist, and WAV files written to the test's data
 * folder. Each test installs a tap on the engine's input node, starts the engine and checks what
 * the tap collects, which arrives at 16 kHz. The fixture sets the scripted input before every
 * test, and tests that use another source replace it before calling start.
 */
#include "audio/AlsaCaptureSource.h"
#include "audio/Engine.h"
#include "audio/ScriptedInput.h"
#include "audio/WavFileSource.h"
#include "platform/audio/WavBytes.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

namespace {

using audio::Engine;
using audio::PcmBuffer;
using audio::ScriptedInput;

/// What a tap received, from whichever thread.
struct Captured {
    // Taken by both the tap and sampleCount, so a source that delivers on its own thread can run
    // while the test polls the count.
    std::mutex mutex;
    std::vector<PcmBuffer> buffers;

    // Each delivered buffer is copied whole; the lambda holds this, so the Captured must outlive
    // every call to the tap.
    audio::InputNode::Tap tap() {
        return [this](const PcmBuffer& buffer) {
            const std::lock_guard lock(mutex);
            buffers.push_back(buffer);
        };
    }
    std::size_t sampleCount() {
        const std::lock_guard lock(mutex);
        std::size_t count = 0;
        for (const PcmBuffer& buffer : buffers) {
            count += buffer.samples.size();
        }
        return count;
    }
};

class EngineTest : public ::testing::Test {
protected:
    // Runs after the members below are made, so the engine already exists when the scripted input
    // becomes the shared source.
    void SetUp() override { audio::InputSource::shared() = input; }

    ui::testing::TestEnvironment env;
    std::shared_ptr<ScriptedInput> input = ScriptedInput::create();
    std::shared_ptr<Engine> engine = Engine::create();
    Captured captured;
};

TEST_F(EngineTest, TheTapGetsTheInputAtSixteenKilohertz) {
    ASSERT_TRUE(engine->inputNode()->installTap(1024, captured.tap()));
    // start gives no value on success and the reason otherwise.
    EXPECT_FALSE(engine->start());
    EXPECT_TRUE(engine->isRunning());
    ASSERT_TRUE(input->deliver({16000.0, {1, 2, 3}}));
    // 4800 samples at 48 kHz (0.1 s) reach the tap as about 4800 × 16000 / 48000 = 1600 samples at
    // 16 kHz.
    ASSERT_TRUE(input->deliver({48000.0, std::vector<std::int16_t>(4800, 5)}));
    ASSERT_EQ(captured.buffers.size(), 2u);
    EXPECT_EQ(captured.buffers[0].samples, (std::vector<std::int16_t>{1, 2, 3}));
    EXPECT_EQ(captured.buffers[1].sampleRate, 16000.0);
    EXPECT_NEAR(static_cast<double>(captured.buffers[1].samples.size()), 1600.0, 1.0);

    engine->stop();
    EXPECT_FALSE(engine->isRunning());
    // After stop the scripted input refuses delivery, and the engine stopped it exactly once.
    EXPECT_FALSE(input->deliver({16000.0, {4}}));
    EXPECT_EQ(input->stopCount(), 1u);
}

TEST_F(EngineTest, ASecondTapIsRefusedUntilTheFirstIsRemoved) {
    Captured other;
    ASSERT_TRUE(engine->inputNode()->installTap(1024, captured.tap()));
    // Refused while a tap exists, and the first tap's size of 1024 stays.
    EXPECT_FALSE(engine->inputNode()->installTap(512, other.tap()));
    EXPECT_EQ(engine->inputNode()->tapBufferSize(), 1024u);

    engine->inputNode()->removeTap();
    EXPECT_FALSE(engine->inputNode()->hasTap());
    engine->start();
    // With no tap the delivery reaches nobody, not even the removed tap.
    input->deliver({16000.0, {1}});
    EXPECT_TRUE(captured.buffers.empty());

    EXPECT_TRUE(engine->inputNode()->installTap(512, other.tap()));
    input->deliver({16000.0, {2}});
    EXPECT_EQ(other.buffers.size(), 1u);
    EXPECT_TRUE(captured.buffers.empty());
}

TEST_F(EngineTest, StartFailsWithTheSourcesReason) {
    input->setStartError("no capture device");
    EXPECT_EQ(engine->start(), "no capture device");
    EXPECT_FALSE(engine->isRunning());
}

TEST_F(EngineTest, AnAlsaDeviceThatDoesNotExistFailsToStart) {
    audio::InputSource::shared() = audio::AlsaCaptureSource::create("quelvarin_no_such_device");
    const auto error = engine->start();
    ASSERT_TRUE(error);
    // The error text names the device that could not be opened.
    EXPECT_NE(error->find("no audio device \"quelvarin_no_such_device\""), std::string::npos) << *error;
    EXPECT_FALSE(engine->isRunning());
}

TEST_F(EngineTest, AWavFileFeedsTheTapToItsEnd) {
    const auto path = env.dataFolder() / "microphone.wav";
    std::ofstream(path, std::ios::binary)
        << audio::testing::wavBytes({1, 1, 8000, 16, std::vector<std::int16_t>(8000, 9)});
    audio::InputSource::shared() = audio::WavFileSource::create(path, false);
    ASSERT_TRUE(engine->inputNode()->installTap(1024, captured.tap()));
    ASSERT_FALSE(engine->start());
    // One second at 8 kHz becomes one second at 16 kHz (less the last interpolation period).
    ASSERT_TRUE(env.runUntil([&] { return captured.sampleCount() >= 15998; }, 10.0))
        << captured.sampleCount();
    // The last of the 8000 input samples lands at output index 7999 × 2 = 15998, so 15999 samples
    // are expected, and the check allows up to 16000.
    engine->stop();
    EXPECT_LE(captured.sampleCount(), 16000u);
}

TEST_F(EngineTest, AnUnreadableWavFileFailsToStart) {
    const auto path = env.dataFolder() / "broken.wav";
    // Only the four-byte tag, so reading the header fails.
    std::ofstream(path, std::ios::binary) << "RIFF";
    audio::InputSource::shared() = audio::WavFileSource::create(path, true);
    EXPECT_EQ(engine->start(), "not a RIFF/WAVE file");
}

} // namespace
