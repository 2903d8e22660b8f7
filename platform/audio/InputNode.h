#pragma once

#include "audio/PcmBuffer.h"
#include "foundation/Object.h"

#include <functional>
#include <memory>
#include <mutex>

namespace audio::inline quelvarin_platform {

/// The engine's microphone node. Its output format is 16 kHz mono, the recogniser's rate, whatever
/// the source's rate: the node resamples before its tap sees a buffer.
class InputNode : public foundation::Object {
    FOUNDATION_OBJECT(InputNode)
public:
    /// Runs on the audio thread for each buffer.
    using Tap = std::function<void(const PcmBuffer&)>;

    static constexpr double outputSampleRate = 16000.0;

    static std::shared_ptr<InputNode> create();

    /// Installs the tap of bus 0; false, leaving the installed one, when a tap is already there
    /// (the platform treats a second tap as a programming error: remove the old one first).
    bool installTap(std::size_t bufferSize, Tap tap);
    /// Removes the tap, if any; once it returns the tap runs no more.
    void removeTap();
    bool hasTap() const;
    std::size_t tapBufferSize() const;

    /// What the engine's source delivered, resampled and handed to the tap (audio thread).
    void receive(const PcmBuffer& buffer);

protected:
    InputNode() = default;

private:
    mutable std::mutex mutex_;
    Tap tap_;
    std::size_t bufferSize_ = 0;
    std::unique_ptr<class Resampler> resampler_;
    double resamplerRate_ = 0.0;
};

} // namespace audio::inline quelvarin_platform
