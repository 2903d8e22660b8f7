/*
 * Resamples by linear interpolation with state carried between calls. position_ is the next
 * output's place in input-sample units and advances by step_ = fromRate / toRate. last_ holds the
 * previous smoothed sample. When downsampling, each input first passes through a moving average of
 * window_ samples. For example, 44100 to 16000 gives a step of 2.75625 and a window of 3.
 */
#include "audio/Resampler.h"

#include <cmath>

namespace audio::inline quelvarin_platform {

Resampler::Resampler(double fromRate, double toRate)
    : step_(fromRate / toRate)
    , window_(step_ > 1.0 ? static_cast<std::size_t>(std::lround(step_)) : 1)
    , history_(window_, 0) {}

std::int16_t Resampler::smoothed(std::int16_t sample) {
    // A moving average over one output period; its group delay is below one output sample.
    historySum_ += sample - history_[historyNext_];
    history_[historyNext_] = sample;
    historyNext_ = (historyNext_ + 1) % window_;
    // Until window_ inputs have arrived, the average divides by the count seen so far, so early
    // outputs are not pulled toward the zeros that history_ starts with.
    const std::size_t filled = consumed_ + 1 < window_ ? consumed_ + 1 : window_;
    return static_cast<std::int16_t>(historySum_ / static_cast<std::int32_t>(filled));
}

std::vector<std::int16_t> Resampler::process(std::span<const std::int16_t> input) {
    std::vector<std::int16_t> output;
    output.reserve(static_cast<std::size_t>(static_cast<double>(input.size()) / step_) + 2);
    for (const std::int16_t raw : input) {
        const std::int16_t sample = smoothed(raw);
        const auto index = static_cast<double>(consumed_);
        // Every output position in [index - 1, index] lies between the previous sample and this one.
        while (consumed_ > 0 && position_ <= index) {
            const double fraction = position_ - (index - 1.0);
            output.push_back(static_cast<std::int16_t>(std::lround(last_ + fraction * (sample - last_))));
            position_ += step_;
        }
        // The first input is output as is, and the next output is placed one step later; for
        // example, at step 3 the outputs fall exactly on inputs 0, 3 and 6, where fraction is 1.
        if (consumed_ == 0) {
            output.push_back(sample);
            position_ = step_;
        }
        last_ = sample;
        ++consumed_;
    }
    return output;
}

// Equal rates return a copy. Any other rate gets a fresh resampler, so no history from another
// stream leaks in.
PcmBuffer Resampler::convert(const PcmBuffer& buffer, double rate) {
    if (buffer.sampleRate == rate) {
        return buffer;
    }
    Resampler resampler(buffer.sampleRate, rate);
    return {rate, resampler.process(buffer.samples)};
}

} // namespace audio::inline quelvarin_platform
