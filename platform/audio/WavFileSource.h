#pragma once

#include "audio/InputSource.h"
#include "audio/SourceThread.h"

#include <filesystem>

namespace audio::inline quelvarin_platform {

/// A WAV file as the microphone (the demo's `--microphone FILE.wav`): its samples in buffers, paced
/// in real time or as fast as the sink takes them, then nothing more, as a silent room.
class WavFileSource final : public InputSource {
    FOUNDATION_OBJECT(WavFileSource)
public:
    static std::shared_ptr<WavFileSource> create(std::filesystem::path path, bool realTime);
    ~WavFileSource() override;

    /// Reads the file now: an unreadable or unsupported file fails here.
    std::optional<std::string> start(std::size_t framesPerBuffer, Sink sink) override;
    void stop() override;

private:
    WavFileSource(std::filesystem::path path, bool realTime)
        : path_(std::move(path))
        , realTime_(realTime) {}

    std::filesystem::path path_;
    bool realTime_;
    SourceThread thread_;
};

} // namespace audio::inline quelvarin_platform
