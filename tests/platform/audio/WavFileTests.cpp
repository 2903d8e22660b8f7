#include "audio/WavFile.h"
#include "platform/audio/WavBytes.h"

#include <gtest/gtest.h>

namespace {

using audio::WavFile;
using audio::testing::wavBytes;
using audio::testing::WavFields;

TEST(WavFileTest, ReadsMonoAndMixesChannelsDown) {
    std::string error;
    const auto mono = WavFile::parse(wavBytes({1, 1, 22050, 16, {100, -200, 300}}), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->sampleRate, 22050.0);
    EXPECT_EQ(mono->samples, (std::vector<std::int16_t>{100, -200, 300}));

    const auto stereo = WavFile::parse(wavBytes({0xFFFE, 2, 44100, 16, {100, 300, -32768, -32768}}), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->samples, (std::vector<std::int16_t>{200, -32768}));
}

TEST(WavFileTest, RefusesWhatItCannotReadWithAReason) {
    const std::string valid = wavBytes({1, 1, 16000, 16, {1, 2, 3, 4}});
    std::string dataFirst = valid.substr(0, 12) + valid.substr(36) + valid.substr(12, 24);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"not RIFF", "RIFX" + valid.substr(4), "not a RIFF/WAVE file"},
        {"truncated data", valid.substr(0, valid.size() - 3), "truncated WAV chunk \"data\""},
        {"truncated format", valid.substr(0, 30), "truncated WAV chunk \"fmt \""},
        {"float samples", wavBytes({3, 1, 16000, 32, {1, 2}}), "unsupported WAV encoding (only PCM)"},
        {"8-bit samples", wavBytes({1, 1, 16000, 8, {1, 2}}), "unsupported WAV sample size (only 16-bit)"},
        {"no channels", wavBytes({1, 0, 16000, 16, {1, 2}}), "WAV format without channels or rate"},
        {"data before format", dataFirst, "WAV data before its format"},
        {"no data", valid.substr(0, 36), "WAV file without data"},
        {"header only", wavBytes({1, 1, 16000, 16, {}}), "WAV file without samples"},
        {"text renamed .wav", "starbucks walmart costco\n", "not a RIFF/WAVE file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WavFile::parse(c.bytes, error));
        EXPECT_EQ(error, c.reason);
    }
}

TEST(WavFileTest, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(WavFile::read("/nonexistent/sound.wav", error));
    EXPECT_EQ(error, "cannot open /nonexistent/sound.wav");
}

} // namespace
