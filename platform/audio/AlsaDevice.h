#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _snd_pcm snd_pcm_t;

namespace audio::inline quelvarin_platform {

/// An open ALSA PCM of 16-bit mono samples; closed when destroyed.
class AlsaDevice {
public:
    enum class Direction { capture, playback };

    /// Null with ALSA's reason in `error` when the device does not exist or refuses the format.
    static std::unique_ptr<AlsaDevice> open(const std::string& name, Direction direction, unsigned rate,
                                            std::string& error);
    ~AlsaDevice();
    AlsaDevice(const AlsaDevice&) = delete;
    AlsaDevice& operator=(const AlsaDevice&) = delete;

    /// Fills `samples` (recovering from overruns); false when the device failed for good.
    bool read(std::vector<std::int16_t>& samples);
    /// Plays `samples` to the end; false when the device failed for good.
    bool write(const std::vector<std::int16_t>& samples);

private:
    explicit AlsaDevice(snd_pcm_t* pcm)
        : pcm_(pcm) {}

    snd_pcm_t* pcm_;
};

} // namespace audio::inline quelvarin_platform
