#include "audio/AlsaCaptureSource.h"

#include "audio/AlsaDevice.h"

namespace audio::inline quelvarin_platform {

namespace {
constexpr unsigned captureRate = 16000;
}

std::shared_ptr<AlsaCaptureSource> AlsaCaptureSource::create(std::string device) {
    return foundation::make<AlsaCaptureSource>(std::move(device));
}

AlsaCaptureSource::~AlsaCaptureSource() {
    stop();
}

std::optional<std::string> AlsaCaptureSource::start(std::size_t framesPerBuffer, Sink sink) {
    stop();
    std::string error;
    auto device = AlsaDevice::open(device_, AlsaDevice::Direction::capture, captureRate, error);
    if (!device) {
        return error;
    }
    thread_.start([device = std::shared_ptr<AlsaDevice>(std::move(device)), framesPerBuffer,
                   sink = std::move(sink)](const std::atomic<bool>& stopping) {
        PcmBuffer buffer{captureRate, {}};
        while (!stopping) {
            buffer.samples.assign(framesPerBuffer, 0);
            if (!device->read(buffer.samples)) {
                return;
            }
            sink(buffer);
        }
    });
    return std::nullopt;
}

void AlsaCaptureSource::stop() {
    thread_.stop();
}

} // namespace audio::inline quelvarin_platform
