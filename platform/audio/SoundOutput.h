#pragma once

#include "audio/PcmBuffer.h"
#include "foundation/Object.h"

#include <memory>
#include <string>

namespace audio::inline quelvarin_platform {

/// Where players send their sounds: the default ALSA device unless a test installs a recorder.
class SoundOutput : public foundation::Object {
public:
    /// Assign to install; null restores the ALSA output.
    static std::shared_ptr<SoundOutput>& shared();

    /// Plays `sound` (named for logs and tests) without blocking the caller; with no device it
    /// does nothing, as the callers expect.
    virtual void play(const std::string& name, const PcmBuffer& sound) = 0;

protected:
    SoundOutput() = default;
};

} // namespace audio::inline quelvarin_platform
