/*
 * Runs one source loop at a time. start first stops and joins any earlier loop and only then
 * clears the flag, so the old loop never sees the flag reset to false.
 */
#include "audio/SourceThread.h"

namespace audio::inline quelvarin_platform {

void SourceThread::start(std::function<void(const std::atomic<bool>& stopping)> loop) {
    stop();
    stopping_ = false;
    thread_ = std::thread([this, loop = std::move(loop)] { loop(stopping_); });
}

void SourceThread::stop() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace audio::inline quelvarin_platform
