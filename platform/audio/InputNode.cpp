/*
 * Holds the single tap the engine's source feeds. One mutex makes installTap, removeTap and
 * receive exclusive of each other. receive passes 16 kHz buffers straight through and resamples
 * all others with a Resampler kept across buffers, so consecutive buffers form one continuous
 * stream.
 */
#include "audio/InputNode.h"

#include "audio/Resampler.h"

namespace audio::inline quelvarin_platform {

std::shared_ptr<InputNode> InputNode::create() {
    return foundation::make<InputNode>();
}

bool InputNode::installTap(std::size_t bufferSize, Tap tap) {
    const std::lock_guard lock(mutex_);
    if (tap_) {
        return false;
    }
    tap_ = std::move(tap);
    bufferSize_ = bufferSize;
    return true;
}

void InputNode::removeTap() {
    // Taking the lock waits for a tap call in progress on the audio thread.
    const std::lock_guard lock(mutex_);
    tap_ = nullptr;
    bufferSize_ = 0;
}

bool InputNode::hasTap() const {
    const std::lock_guard lock(mutex_);
    return static_cast<bool>(tap_);
}

std::size_t InputNode::tapBufferSize() const {
    const std::lock_guard lock(mutex_);
    return bufferSize_;
}

void InputNode::receive(const PcmBuffer& buffer) {
    // The tap runs with this lock held, so a tap must not call back into this node's locking
    // methods.
    const std::lock_guard lock(mutex_);
    if (!tap_) {
        return;
    }
    if (buffer.sampleRate == outputSampleRate) {
        tap_(buffer);
        return;
    }
    // A new input rate replaces the resampler and so drops its history; for example, 48000 Hz
    // input gives a step of 3.
    if (!resampler_ || resamplerRate_ != buffer.sampleRate) {
        resampler_ = std::make_unique<Resampler>(buffer.sampleRate, outputSampleRate);
        resamplerRate_ = buffer.sampleRate;
    }
    tap_(PcmBuffer{outputSampleRate, resampler_->process(buffer.samples)});
}

} // namespace audio::inline quelvarin_platform
