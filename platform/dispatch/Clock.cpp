#include "dispatch/Clock.h"

namespace dispatch::inline quelvarin_platform {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void RealClock::waitUntil(double deadline, std::condition_variable& wake,
                          std::unique_lock<std::mutex>& lock) {
    const double seconds = deadline - now();
    if (seconds <= 0) {
        return;
    }
    wake.wait_for(lock, std::chrono::duration<double>(seconds));
}

void VirtualClock::waitUntil(double, std::condition_variable& wake, std::unique_lock<std::mutex>& lock) {
    // Virtual time does not pass by waiting: only a post from another thread can make work due.
    wake.wait_for(lock, std::chrono::milliseconds(20));
}

} // namespace dispatch::inline quelvarin_platform
