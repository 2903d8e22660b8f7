/*
 * Reads a RIFF/WAVE file whole into memory and walks its chunks in order. A fmt chunk must hold
 * 16-bit PCM with nonzero channels and rate. The first data chunk after it is averaged across
 * channels into a mono PcmBuffer at the file's rate. Other chunks are skipped. All multi-byte
 * fields are little-endian.
 */
#include "audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace audio::inline quelvarin_platform {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Assembles width bytes with the least significant first; for example, bytes 0x10 0x00 give 16.
// The caller must keep offset + width within bytes, because nothing is checked here.
std::uint32_t readLE(const std::string& bytes, std::size_t offset, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return value;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

// Fields sit at chunk offsets 0 (tag), 2 (channels), 4 (rate) and 14 (bits); the 16-byte minimum
// keeps all of them inside the chunk.
std::optional<Format> parseFormat(const std::string& bytes, std::size_t offset, std::uint32_t size,
                                  std::string& error) {
    if (size < 16) {
        error = "WAV format chunk too short";
        return std::nullopt;
    }
    const auto tag = static_cast<std::uint16_t>(readLE(bytes, offset, 2));
    Format format{static_cast<std::uint16_t>(readLE(bytes, offset + 2, 2)), readLE(bytes, offset + 4, 4),
                  static_cast<std::uint16_t>(readLE(bytes, offset + 14, 2))};
    if (tag != formatPcm && tag != formatExtensible) {
        error = "unsupported WAV encoding (only PCM)";
        return std::nullopt;
    }
    if (format.bitsPerSample != 16) {
        error = "unsupported WAV sample size (only 16-bit)";
        return std::nullopt;
    }
    if (format.channels == 0 || format.sampleRate == 0) {
        error = "WAV format without channels or rate";
        return std::nullopt;
    }
    return format;
}

// A trailing partial frame is ignored; for example, stereo with size 10 gives frameBytes 4, frames
// 2 and two leftover bytes. The channels are summed in 32 bits and divided with truncation toward
// zero, so -3 and 0 give -1.
PcmBuffer mixDown(const std::string& bytes, std::size_t offset, std::uint32_t size, const Format& format) {
    PcmBuffer buffer;
    buffer.sampleRate = format.sampleRate;
    const std::size_t frameBytes = 2u * format.channels;
    const std::size_t frames = size / frameBytes;
    buffer.samples.reserve(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        std::int32_t sum = 0;
        for (std::size_t channel = 0; channel < format.channels; ++channel) {
            const auto raw =
                static_cast<std::uint16_t>(readLE(bytes, offset + frame * frameBytes + channel * 2, 2));
            sum += static_cast<std::int16_t>(raw);
        }
        buffer.samples.push_back(static_cast<std::int16_t>(sum / format.channels));
    }
    return buffer;
}

} // namespace

std::optional<PcmBuffer> WavFile::read(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return parse(bytes, error);
}

std::optional<PcmBuffer> WavFile::parse(const std::string& bytes, std::string& error) {
    // Bytes 4 to 7, the RIFF size, are not read; the chunk walk relies on each chunk's own size
    // instead.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t offset = 12;
    // A trailing fragment shorter than a chunk header ends the walk.
    while (offset + 8 <= bytes.size()) {
        const std::string id = bytes.substr(offset, 4);
        const std::uint32_t size = readLE(bytes, offset + 4, 4);
        const std::size_t body = offset + 8;
        // Comparing against the bytes left rather than adding to offset keeps a huge size from
        // overflowing; body never exceeds bytes.size() because of the loop condition.
        if (size > bytes.size() - body) {
            error = "truncated WAV chunk \"" + id + "\"";
            return std::nullopt;
        }
        // A later fmt chunk replaces an earlier one, and the data chunk uses the latest.
        if (id == "fmt ") {
            format = parseFormat(bytes, body, size, error);
            if (!format) {
                return std::nullopt;
            }
        } else if (id == "data") {
            if (!format) {
                error = "WAV data before its format";
                return std::nullopt;
            }
            // At least one whole frame is required, so a mono chunk of 1 byte is refused.
            if (size < 2u * format->channels) {
                error = "WAV file without samples";
                return std::nullopt;
            }
            // The first data chunk ends parsing; any chunks after it are never examined.
            return mixDown(bytes, body, size, *format);
        }
        // Odd-sized chunks carry one pad byte; for example, size 5 puts the next chunk at body +
        // 6.
        offset = body + size + (size % 2);
    }
    error = "WAV file without data";
    return std::nullopt;
}

} // namespace audio::inline quelvarin_platform
