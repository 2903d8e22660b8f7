#pragma once

#include "audio/PcmBuffer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace speech::inline quelvarin_platform::testing {

/// An espeak-ng voice ("en-us", "en-gb-scotland", "en-us+f2") at a speed; empty and zero are
/// espeak-ng's defaults.
struct Voice {
    std::string name;
    int wordsPerMinute = 0;
};

/// A voice of flite's ("slt", "rms", "awb", "kal16"), its durations stretched by a factor (above 1
/// slower, below 1 faster).
struct FliteVoice {
    std::string name;
    double durationStretch = 1.0;
};

/// `text` spoken by espeak-ng into `wavPath` and read back; nothing (with the reason in `error`) when
/// espeak-ng is missing or fails. The text is one argument of a fixed argument vector, never shell text.
std::optional<audio::PcmBuffer> synthesize(const std::string& text, const std::filesystem::path& wavPath,
                                           std::string& error, const Voice& voice = {});

/// The same with flite, whose recordings end as the speech does, without a pause after it.
std::optional<audio::PcmBuffer> synthesize(const std::string& text, const std::filesystem::path& wavPath,
                                           std::string& error, const FliteVoice& voice);

} // namespace speech::inline quelvarin_platform::testing
