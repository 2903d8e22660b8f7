/*
 * Queues sounds and plays them one at a time on a worker thread started by the constructor. play
 * appends a copy under the mutex and wakes the worker. run takes the front sound and opens a fresh
 * playback device at that sound's rate, with the lock released so callers can keep queueing. The
 * destructor sets stopping_ and joins, so sounds still queued are dropped unplayed.
 */
#include "audio/AlsaSoundOutput.h"

#include "audio/AlsaDevice.h"

namespace audio::inline quelvarin_platform {

std::shared_ptr<AlsaSoundOutput> AlsaSoundOutput::create(std::string device) {
    return foundation::make<AlsaSoundOutput>(std::move(device));
}

// thread_ is declared after all the state run touches, so that state is built before the thread
// starts.
AlsaSoundOutput::AlsaSoundOutput(std::string device)
    : device_(std::move(device))
    , thread_([this] { run(); }) {}

AlsaSoundOutput::~AlsaSoundOutput() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void AlsaSoundOutput::play(const std::string&, const PcmBuffer& sound) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(sound);
    }
    changed_.notify_all();
}

void AlsaSoundOutput::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void AlsaSoundOutput::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const PcmBuffer sound = std::move(queue_.front());
        queue_.pop_front();
        // busy_ covers the gap between the pop and the end of playback, so waitUntilIdle cannot
        // return while a sound is still sounding.
        busy_ = true;
        lock.unlock();
        std::string error;
        // An open failure or a failed write is ignored and the sound simply ends.
        if (auto device = AlsaDevice::open(device_, AlsaDevice::Direction::playback,
                                           static_cast<unsigned>(sound.sampleRate), error)) {
            device->write(sound.samples);
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace audio::inline quelvarin_platform
