#include "audio/AlsaDevice.h"

#include <alsa/asoundlib.h>

namespace audio::inline quelvarin_platform {

namespace {
// Half a second of buffering: short enough for a push-to-talk button, long enough not to overrun.
constexpr unsigned latencyMicroseconds = 500000;

/// ALSA prints its own errors to stderr; ours carry the reason to the caller, who decides.
void quiet(const char*, int, const char*, int, const char*, ...) {}

/// Moves `count` frames with `step(framesDone)`, recovering from over- and underruns; false when
/// the device failed for good.
template <class Step>
bool transferAll(snd_pcm_t* pcm, std::size_t count, Step step) {
    std::size_t done = 0;
    while (done < count) {
        const snd_pcm_sframes_t moved = step(done);
        if (moved < 0 && snd_pcm_recover(pcm, static_cast<int>(moved), 1) < 0) {
            return false;
        }
        done += moved > 0 ? static_cast<std::size_t>(moved) : 0;
    }
    return true;
}

} // namespace

std::unique_ptr<AlsaDevice> AlsaDevice::open(const std::string& name, Direction direction, unsigned rate,
                                             std::string& error) {
    snd_lib_error_set_handler(quiet);
    snd_pcm_t* pcm = nullptr;
    const auto stream = direction == Direction::capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK;
    int status = snd_pcm_open(&pcm, name.c_str(), stream, 0);
    if (status < 0) {
        error = "no audio device \"" + name + "\": " + snd_strerror(status);
        return nullptr;
    }
    status = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1,
                                latencyMicroseconds);
    if (status < 0) {
        error = "audio device \"" + name + "\" refuses 16-bit mono: " + snd_strerror(status);
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::unique_ptr<AlsaDevice>(new AlsaDevice(pcm));
}

AlsaDevice::~AlsaDevice() {
    snd_pcm_close(pcm_);
}

bool AlsaDevice::read(std::vector<std::int16_t>& samples) {
    return transferAll(pcm_, samples.size(), [&](std::size_t done) {
        return snd_pcm_readi(pcm_, samples.data() + done, samples.size() - done);
    });
}

bool AlsaDevice::write(const std::vector<std::int16_t>& samples) {
    const bool written = transferAll(pcm_, samples.size(), [&](std::size_t done) {
        return snd_pcm_writei(pcm_, samples.data() + done, samples.size() - done);
    });
    snd_pcm_drain(pcm_);
    return written;
}

} // namespace audio::inline quelvarin_platform
