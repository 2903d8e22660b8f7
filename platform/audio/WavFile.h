#pragma once

#include "audio/PcmBuffer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace audio::inline quelvarin_platform {

/// RIFF/WAVE files of 16-bit PCM (plain or extensible), any rate, any number of channels (mixed
/// down to mono). Anything else (another encoding, a malformed or truncated file, one without a
/// single sample) is refused with the reason in `error`.
class WavFile {
public:
    static std::optional<PcmBuffer> read(const std::filesystem::path& path, std::string& error);
    static std::optional<PcmBuffer> parse(const std::string& bytes, std::string& error);
};

} // namespace audio::inline quelvarin_platform
