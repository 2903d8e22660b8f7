#pragma once

#include "dispatch/RequiresCpp20.h"

#include <atomic>
#include <functional>
#include <thread>

namespace audio::inline quelvarin_platform {

/// The thread a real source delivers on, with the stop flag its loop polls.
class SourceThread {
public:
    ~SourceThread() { stop(); }

    void start(std::function<void(const std::atomic<bool>& stopping)> loop);
    /// Asks the loop to end and waits for it.
    void stop();

private:
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace audio::inline quelvarin_platform
