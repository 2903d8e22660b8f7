/*
 * Measures the process's memory for tests: the resident high-water mark read from procfs, the
 * allocator's bytes in use, and a watcher whose thread samples the latter every 200 µs into an
 * atomic maximum until its destructor sets the stop flag and joins it.
 */
#include "ProcessMemory.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator statistics (GCC ships the function without its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace cardservice::testing {

long peakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        // Skips the rest of the line (its value and unit) so the next read lands on the next key.
        status.ignore(256, '\n');
    }
    return 0;
}

void resetPeakMemory() {
    // Writing 5 to clear_refs resets the kernel's VmHWM to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Bytes in small allocations plus mmap-ed blocks; free chunks the allocator keeps are not
    // counted.
    return info.uordblks + info.hblkhd;
#endif
}

HeapPeakWatch::HeapPeakWatch()
    : peak_(heapBytesInUse())
    , watching_([this] {
        while (!stopped_) {
            peak_ = std::max<std::size_t>(peak_, heapBytesInUse());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }) {}

HeapPeakWatch::~HeapPeakWatch() {
    stopped_ = true;
    watching_.join();
}

} // namespace cardservice::testing
