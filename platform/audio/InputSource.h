#pragma once

#include "audio/PcmBuffer.h"
#include "foundation/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace audio::inline quelvarin_platform {

/// Where the engine's input node gets its sound: a capture device, a WAV file, or a test's script.
class InputSource : public foundation::Object {
public:
    /// Receives each captured buffer, on the source's own thread (or the caller's, when scripted).
    using Sink = std::function<void(const PcmBuffer&)>;

    /// The microphone every engine starts: the default ALSA capture device unless the host or a
    /// test installs another (a WAV file for `--microphone`, a scripted input). Assign to install;
    /// null restores the device.
    static std::shared_ptr<InputSource>& shared();

    /// Starts delivering buffers of about `framesPerBuffer` frames; the error when it cannot.
    virtual std::optional<std::string> start(std::size_t framesPerBuffer, Sink sink) = 0;
    /// Stops delivering; no buffer reaches the sink after it returns.
    virtual void stop() = 0;

protected:
    InputSource() = default;
};

} // namespace audio::inline quelvarin_platform
