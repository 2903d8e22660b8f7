#pragma once

#include "audio/SoundOutput.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace audio::inline quelvarin_platform {

/// Plays sounds one after another on a thread of its own through an ALSA playback device. When the
/// device cannot be opened the sound is dropped silently: a missing speaker is not an error here.
class AlsaSoundOutput final : public SoundOutput {
    FOUNDATION_OBJECT(AlsaSoundOutput)
public:
    static std::shared_ptr<AlsaSoundOutput> create(std::string device = "default");
    ~AlsaSoundOutput() override;

    void play(const std::string& name, const PcmBuffer& sound) override;
    /// Waits until every sound handed over so far was played or dropped.
    void waitUntilIdle();

private:
    explicit AlsaSoundOutput(std::string device);
    void run();

    std::string device_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PcmBuffer> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace audio::inline quelvarin_platform
