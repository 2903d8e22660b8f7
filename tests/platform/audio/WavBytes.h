#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio::inline quelvarin_platform::testing {

/// The bytes of a WAV file: a "fmt " chunk of these fields, then a "data" chunk of these samples
/// (written as 16-bit values whatever `bitsPerSample` claims, so that refusals can be tested).
struct WavFields {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 16000;
    std::uint16_t bitsPerSample = 16;
    std::vector<std::int16_t> samples;
};

std::string wavBytes(const WavFields& fields);

} // namespace audio::inline quelvarin_platform::testing
