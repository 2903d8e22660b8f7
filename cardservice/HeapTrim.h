#pragma once

#include <cstddef>

namespace cardservice {

/// Gives the heap back to the system once a crowd of connections has gone. The allocator keeps
/// what they freed otherwise: scattered between blocks that live on, or in the arena of the
/// thread that held them, it would stay with the process for good.
class HeapTrim {
public:
    /// The server holds `connections` now.
    void held(std::size_t connections);

private:
    /// The most connections held since the heap was last trimmed.
    std::size_t highest_ = 0;
};

} // namespace cardservice
