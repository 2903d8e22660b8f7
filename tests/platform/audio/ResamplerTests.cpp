/*
 * Tests the resampler with synthetic sine tones. One-shot conversion from common rates to 16 kHz
 * must give the expected length and follow the ideal tone. Feeding a stream in chunks must give
 * exactly the samples of converting it whole, so the resampler has to carry its position and
 * history across process calls.
 */
#include "audio/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using audio::PcmBuffer;
using audio::Resampler;

// A sine of amplitude 10000 starting at phase 0, rounded to 16-bit samples; at rate 16000 it is
// the ideal output to compare against.
PcmBuffer tone(double rate, std::size_t length, double frequency = 440.0) {
    PcmBuffer buffer{rate, {}};
    for (std::size_t i = 0; i < length; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        buffer.samples.push_back(static_cast<std::int16_t>(std::lround(10000.0 * std::sin(phase))));
    }
    return buffer;
}

TEST(ResamplerTest, ConvertsEachRateToSixteenKilohertzKeepingLengthAndTone) {
    for (const double rate : {8000.0, 11025.0, 16000.0, 22050.0, 44100.0, 48000.0}) {
        for (const std::size_t length : {std::size_t{1}, std::size_t{100}, std::size_t{4410}}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, " << length << " samples");
            const PcmBuffer output = Resampler::convert(tone(rate, length), 16000.0);
            EXPECT_EQ(output.sampleRate, 16000.0);
            // One output per output period that starts within the input (the last input sample is
            // not extrapolated beyond).
            const double expected = std::floor(static_cast<double>(length - 1) * 16000.0 / rate) + 1.0;
            // For example, 8000 Hz and 100 samples give floor(99 × 2) + 1 = 199, 48000 Hz and 4410
            // samples give floor(4409 / 3) + 1 = 1470, and a single sample gives 1.
            EXPECT_NEAR(static_cast<double>(output.samples.size()), expected, 1.0);
            // A 440 Hz tone stays one, within what interpolation and smoothing cost (under 2% of its
            // amplitude, plus the smoothing's sub-sample delay when downsampling).
            const PcmBuffer ideal = tone(16000.0, output.samples.size());
            // Downsampling gets 800, 8% of the amplitude, for the smoothing's delay; upsampling
            // and equal rates get 200.
            const double tolerance = rate > 16000.0 ? 800.0 : 200.0;
            for (std::size_t i = 0; i < output.samples.size(); ++i) {
                ASSERT_NEAR(output.samples[i], ideal.samples[i], tolerance) << "sample " << i;
            }
        }
    }
}

TEST(ResamplerTest, ChunksGiveTheSameStreamAsTheWhole) {
    for (const double rate : {8000.0, 22050.0, 44100.0}) {
        SCOPED_TRACE(rate);
        const PcmBuffer input = tone(rate, 5000);
        const auto whole = Resampler::convert(input, 16000.0).samples;
        Resampler resampler(rate, 16000.0);
        std::vector<std::int16_t> joined;
        // Chunks of 333 samples with a shorter last one: 5000 is 15 × 333 plus 5.
        for (std::size_t offset = 0; offset < input.samples.size(); offset += 333) {
            const std::size_t count = std::min<std::size_t>(333, input.samples.size() - offset);
            // The same resampler object is used across calls, so state is kept between chunks.
            const auto part = resampler.process(std::span(input.samples).subspan(offset, count));
            joined.insert(joined.end(), part.begin(), part.end());
        }
        EXPECT_EQ(joined, whole);
    }
}

} // namespace
