/*
 * Acts as a microphone that plays a WAV file into a sink. start decodes the whole file up front,
 * so errors surface before any thread runs. A SourceThread loop then copies consecutive slices
 * into one reused buffer and hands each to the sink. It stops when the file ends or stop is
 * requested, after which the sink hears nothing more.
 */
#include "audio/WavFileSource.h"

#include "audio/WavFile.h"

#include <algorithm>
#include <chrono>

namespace audio::inline quelvarin_platform {

std::shared_ptr<WavFileSource> WavFileSource::create(std::filesystem::path path, bool realTime) {
    return foundation::make<WavFileSource>(std::move(path), realTime);
}

WavFileSource::~WavFileSource() {
    stop();
}

std::optional<std::string> WavFileSource::start(std::size_t framesPerBuffer, Sink sink) {
    // A restart first stops and joins the previous loop, so two loops never feed sinks at once.
    stop();
    std::string error;
    auto sound = WavFile::read(path_, error);
    if (!sound) {
        return error;
    }
    // A zero size would never advance offset, so at least one frame goes into each buffer.
    const std::size_t frames = std::max<std::size_t>(framesPerBuffer, 1);
    thread_.start([sound = std::move(*sound), frames, realTime = realTime_,
                   sink = std::move(sink)](const std::atomic<bool>& stopping) {
        const auto begin = std::chrono::steady_clock::now();
        PcmBuffer buffer{sound.sampleRate, {}};
        // The stop flag is checked once per slice, so stop waits at most one slice, plus its
        // sleep, for the loop to end.
        for (std::size_t offset = 0; offset < sound.samples.size() && !stopping; offset += frames) {
            const std::size_t end = std::min(offset + frames, sound.samples.size());
            buffer.samples.assign(sound.samples.begin() + static_cast<std::ptrdiff_t>(offset),
                                  sound.samples.begin() + static_cast<std::ptrdiff_t>(end));
            // Each slice waits until its last sample's capture time, measured from begin so that
            // delays do not add up; for example, 1024 frames at 16000 Hz release the first slice
            // at 64 ms.
            if (realTime) {
                std::this_thread::sleep_until(
                    begin + std::chrono::duration<double>(static_cast<double>(end) / sound.sampleRate));
            }
            sink(buffer);
        }
    });
    return std::nullopt;
}

void WavFileSource::stop() {
    thread_.stop();
}

} // namespace audio::inline quelvarin_platform
