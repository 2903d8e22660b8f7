#include "audio/Engine.h"

namespace audio::inline quelvarin_platform {

namespace {
// What the source delivers per buffer; the tap's own buffer size is a hint, as on the platform.
constexpr std::size_t sourceFrames = 1024;
} // namespace

std::shared_ptr<Engine> Engine::create() {
    return foundation::make<Engine>();
}

Engine::Engine()
    : inputNode_(InputNode::create()) {}

Engine::~Engine() {
    stop();
}

std::optional<std::string> Engine::start() {
    if (source_) {
        return std::nullopt;
    }
    auto source = InputSource::shared();
    auto error =
        source->start(sourceFrames, [node = inputNode_](const PcmBuffer& buffer) { node->receive(buffer); });
    if (error) {
        return error;
    }
    source_ = std::move(source);
    return std::nullopt;
}

void Engine::stop() {
    if (source_) {
        source_->stop();
        source_ = nullptr;
    }
}

} // namespace audio::inline quelvarin_platform
