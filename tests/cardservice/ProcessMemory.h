#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace cardservice::testing {

/// The process's peak resident memory (VmHWM) in KiB since the last `resetPeakMemory`; the
/// service runs in the test's own process, so this bounds what a request made it hold.
long peakMemoryKiB();
/// Starts a new peak at the current resident memory.
void resetPeakMemory();
/// The bytes of the heap now in use by the whole process: what its live allocations hold,
/// without the memory the allocator keeps after a free (the sanitizer's quarantine included).
std::size_t heapBytesInUse();

/// Watches `heapBytesInUse` from a thread of its own while it lives: the most it saw.
class HeapPeakWatch {
public:
    HeapPeakWatch();
    ~HeapPeakWatch();
    HeapPeakWatch(const HeapPeakWatch&) = delete;
    HeapPeakWatch& operator=(const HeapPeakWatch&) = delete;

    std::size_t peak() const { return peak_; }

private:
    std::atomic<bool> stopped_ = false;
    std::atomic<std::size_t> peak_ = 0;
    std::thread watching_;
};

} // namespace cardservice::testing
