#pragma once

#include "audio/PcmBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace audio::inline quelvarin_platform {

/// Converts a stream of mono samples from one rate to another by linear interpolation, chunk by
/// chunk: the chunks' outputs joined are the output of the joined chunks. Downsampling first
/// averages each output period's inputs, which is enough of a low-pass for speech recognition.
class Resampler {
public:
    Resampler(double fromRate, double toRate);

    std::vector<std::int16_t> process(std::span<const std::int16_t> input);

    /// A whole buffer at `rate`.
    static PcmBuffer convert(const PcmBuffer& buffer, double rate);

private:
    std::int16_t smoothed(std::int16_t sample);

    double step_;
    std::size_t window_;
    std::vector<std::int32_t> history_;
    std::int32_t historySum_ = 0;
    std::size_t historyNext_ = 0;
    std::uint64_t consumed_ = 0;
    double position_ = 0.0;
    std::int16_t last_ = 0;
};

} // namespace audio::inline quelvarin_platform
