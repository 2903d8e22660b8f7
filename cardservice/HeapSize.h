#pragma once

#include "foundation/Json.h"

#include <cstddef>
#include <string>

namespace cardservice {

/// What a block of `requested` bytes occupies on the heap as the C library's allocator counts
/// it: its size rounded up to whole 16-byte units with the chunk's header, and never less than the
/// smallest chunk; 0 for nothing.
std::size_t heapBlockBytes(std::size_t requested);

/// The heap a text holds beyond its own object (nothing while it fits in the object itself).
std::size_t heapBytes(const std::string& text);

/// The heap a JSON value holds beyond its own object: every text, array and object below it,
/// with their spare capacity. A short text costs a few bytes as JSON text and many times that
/// here.
std::size_t heapBytes(const foundation::Json& value);

} // namespace cardservice
