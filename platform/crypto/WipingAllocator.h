#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstddef>
#include <memory>

namespace crypto::inline quelvarin_platform {

/// Overwrites `size` bytes at `data` with zeros in a way the compiler may not drop.
void wipeMemory(void* data, std::size_t size);

/// An allocator that zeroes every block before it hands it back to `Underlying`: a container of
/// secrets built on it leaves no copy behind when it grows (the old block is freed), shrinks or
/// is destroyed.
template <class Underlying = std::allocator<char>>
class WipingAllocator {
public:
    using value_type = typename std::allocator_traits<Underlying>::value_type;
    using is_always_equal = typename std::allocator_traits<Underlying>::is_always_equal;
    template <class Other>
    struct rebind {
        using other =
            WipingAllocator<typename std::allocator_traits<Underlying>::template rebind_alloc<Other>>;
    };

    WipingAllocator() = default;
    template <class Other>
    WipingAllocator(const WipingAllocator<Other>& other) // NOLINT: allocators convert implicitly
        : underlying_(other.underlying()) {}

    value_type* allocate(std::size_t count) { return underlying_.allocate(count); }
    void deallocate(value_type* block, std::size_t count) {
        wipeMemory(block, count * sizeof(value_type));
        underlying_.deallocate(block, count);
    }
    const Underlying& underlying() const { return underlying_; }

    template <class Other>
    bool operator==(const WipingAllocator<Other>& other) const {
        return underlying_ == other.underlying();
    }

private:
    Underlying underlying_;
};

} // namespace crypto::inline quelvarin_platform
