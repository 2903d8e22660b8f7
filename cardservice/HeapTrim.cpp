#include "cardservice/HeapTrim.h"

#include <malloc.h>

#include <algorithm>

namespace cardservice {

namespace {

/// Fewer connections than this hold too little to be worth a trim when they go.
constexpr std::size_t kTrimmedCrowd = 64;

} // namespace

void HeapTrim::made() {
    std::lock_guard lock(mutex_);
    highest_ = std::max(highest_, ++live_);
}

void HeapTrim::gone() {
    std::lock_guard lock(mutex_);
    --live_;
    // Three quarters gone: a trim walks every arena, so it waits for the crowd to leave.
    if (highest_ >= kTrimmedCrowd && live_ <= highest_ / 4) {
        malloc_trim(0);
        highest_ = live_;
    }
}

} // namespace cardservice
