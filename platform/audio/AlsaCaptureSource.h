#pragma once

#include "audio/InputSource.h"
#include "audio/SourceThread.h"

#include <string>

namespace audio::inline quelvarin_platform {

/// A capture device through ALSA, read as 16-bit mono at 16 kHz (ALSA converts what the device
/// gives). Without a device, `start` fails with ALSA's reason.
class AlsaCaptureSource final : public InputSource {
    FOUNDATION_OBJECT(AlsaCaptureSource)
public:
    static std::shared_ptr<AlsaCaptureSource> create(std::string device = "default");
    ~AlsaCaptureSource() override;

    std::optional<std::string> start(std::size_t framesPerBuffer, Sink sink) override;
    void stop() override;

private:
    explicit AlsaCaptureSource(std::string device)
        : device_(std::move(device)) {}

    std::string device_;
    SourceThread thread_;
};

} // namespace audio::inline quelvarin_platform
