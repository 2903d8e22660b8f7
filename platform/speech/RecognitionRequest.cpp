/*
 * Carries captured audio from the thread that appends it to one recogniser thread, through a queue
 * of 16 kHz pieces guarded by one mutex and condition variable. `append` converts each buffer and
 * queues it, and `endAudio` and `cancel` set flags. `nextSamples` blocks until there is a piece or
 * the end, and `awaitSamples` waits only up to a limit. Each change is signalled after the lock is
 * released.
 */
#include "speech/RecognitionRequest.h"

namespace speech::inline quelvarin_platform {

std::shared_ptr<RecognitionRequest> RecognitionRequest::create() {
    return foundation::make<RecognitionRequest>();
}

void RecognitionRequest::append(const audio::PcmBuffer& buffer) {
    {
        const std::lock_guard lock(mutex_);
        if (ended_ || cancelled_ || buffer.samples.empty() || buffer.sampleRate <= 0) {
            return;
        }
        std::vector<std::int16_t> samples;
        if (buffer.sampleRate == sampleRate) {
            samples = buffer.samples;
        } else {
            // The resampler is kept between buffers and rebuilt only when the incoming rate
            // changes: for example, 48000 Hz buffers followed by 44100 Hz ones build a second
            // resampler.
            if (!resampler_ || resamplerRate_ != buffer.sampleRate) {
                resampler_.emplace(buffer.sampleRate, sampleRate);
                resamplerRate_ = buffer.sampleRate;
            }
            samples = resampler_->process(buffer.samples);
        }
        appended_ += samples.size();
        pending_.push_back(std::move(samples));
    }
    changed_.notify_all();
}

void RecognitionRequest::endAudio() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    changed_.notify_all();
}

std::optional<std::vector<std::int16_t>> RecognitionRequest::nextSamples() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return hasNews(); });
    // A cancel, or the end with nothing left, returns nothing. After the end, pieces still queued
    // are handed out first, so the recogniser drains the queue before it stops.
    if (cancelled_ || pending_.empty()) {
        return std::nullopt;
    }
    auto samples = std::move(pending_.front());
    pending_.pop_front();
    return samples;
}

bool RecognitionRequest::awaitSamples(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [this] { return hasNews(); });
}

void RecognitionRequest::cancel() {
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        pending_.clear();
    }
    changed_.notify_all();
}

bool RecognitionRequest::isCancelled() const {
    const std::lock_guard lock(mutex_);
    return cancelled_;
}

bool RecognitionRequest::audioEnded() const {
    const std::lock_guard lock(mutex_);
    return ended_;
}

std::size_t RecognitionRequest::appendedSampleCount() const {
    const std::lock_guard lock(mutex_);
    return appended_;
}

} // namespace speech::inline quelvarin_platform
