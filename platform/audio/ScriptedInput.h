#pragma once

#include "audio/InputSource.h"

#include <vector>

namespace audio::inline quelvarin_platform {

/// A test's microphone: buffers reach the sink only when the test delivers them, on the test's
/// thread. It can refuse to start, as a missing device does.
class ScriptedInput final : public InputSource {
    FOUNDATION_OBJECT(ScriptedInput)
public:
    static std::shared_ptr<ScriptedInput> create();

    std::optional<std::string> start(std::size_t framesPerBuffer, Sink sink) override;
    void stop() override;

    /// Makes `start` fail with `error`; nothing (the default) lets it start.
    void setStartError(std::optional<std::string> error) { startError_ = std::move(error); }
    /// Hands `buffer` to the sink while started; false when stopped.
    bool deliver(const PcmBuffer& buffer);

    bool isStarted() const { return static_cast<bool>(sink_); }
    std::size_t startCount() const { return startCount_; }
    std::size_t stopCount() const { return stopCount_; }
    std::size_t framesPerBuffer() const { return framesPerBuffer_; }

protected:
    ScriptedInput() = default;

private:
    Sink sink_;
    std::optional<std::string> startError_;
    std::size_t startCount_ = 0;
    std::size_t stopCount_ = 0;
    std::size_t framesPerBuffer_ = 0;
};

} // namespace audio::inline quelvarin_platform
