/*
 * Builds a WAV file in memory for tests: a RIFF chunk holding a 16-byte fmt chunk and a data
 * chunk, with every field little-endian and samples written as 16-bit values.
 */
#include "platform/audio/WavBytes.h"

namespace audio::inline quelvarin_platform::testing {

namespace {

// Appends the low width bytes of value, least significant first; 16000 with width 4 gives 0x80
// 0x3E 0 0.
void putLE(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace

std::string wavBytes(const WavFields& fields) {
    const auto dataSize = static_cast<std::uint32_t>(fields.samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size counts everything after these 8 bytes, 36 header bytes plus the data; 8000
    // samples give 16000 + 36 = 16036.
    putLE(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLE(bytes, 16, 4);
    putLE(bytes, fields.format, 2);
    putLE(bytes, fields.channels, 2);
    putLE(bytes, fields.sampleRate, 4);
    // Byte rate and block align take 2 bytes per sample per channel.
    putLE(bytes, fields.sampleRate * fields.channels * 2, 4);
    putLE(bytes, fields.channels * 2u, 2);
    putLE(bytes, fields.bitsPerSample, 2);
    bytes += "data";
    putLE(bytes, dataSize, 4);
    for (const std::int16_t sample : fields.samples) {
        putLE(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

} // namespace audio::inline quelvarin_platform::testing
