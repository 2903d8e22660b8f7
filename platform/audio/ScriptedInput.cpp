/*
 * Lets a test drive the engine's microphone by hand. start stores the sink and buffer size unless
 * a start error is set, stop clears the sink, and deliver forwards a buffer only while a sink is
 * held.
 */
#include "audio/ScriptedInput.h"

namespace audio::inline quelvarin_platform {

std::shared_ptr<ScriptedInput> ScriptedInput::create() {
    return foundation::make<ScriptedInput>();
}

std::optional<std::string> ScriptedInput::start(std::size_t framesPerBuffer, Sink sink) {
    if (startError_) {
        return startError_;
    }
    ++startCount_;
    framesPerBuffer_ = framesPerBuffer;
    sink_ = std::move(sink);
    return std::nullopt;
}

void ScriptedInput::stop() {
    // Only stopping a started input counts, so repeated stops or a stop after a refused start
    // leave stopCount unchanged.
    if (sink_) {
        ++stopCount_;
    }
    sink_ = nullptr;
}

bool ScriptedInput::deliver(const PcmBuffer& buffer) {
    if (!sink_) {
        return false;
    }
    sink_(buffer);
    return true;
}

} // namespace audio::inline quelvarin_platform
