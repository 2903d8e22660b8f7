#pragma once

#include <cstddef>

namespace cardservice::testing {

/// The process's peak resident memory (VmHWM) in KiB since the last `resetPeakMemory`; the
/// service runs in the test's own process, so this bounds what a request made it hold.
long peakMemoryKiB();
/// Starts a new peak at the current resident memory.
void resetPeakMemory();
/// The bytes of the heap now in use by the whole process: what its live allocations hold,
/// without the memory the allocator keeps after a free (the sanitizer's quarantine included).
std::size_t heapBytesInUse();

} // namespace cardservice::testing
