#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdint>
#include <vector>

namespace audio::inline quelvarin_platform {

/// Mono 16-bit samples at a rate: what taps deliver, sounds hold and the recogniser takes.
struct PcmBuffer {
    double sampleRate = 16000.0;
    std::vector<std::int16_t> samples;

    double duration() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

} // namespace audio::inline quelvarin_platform
