#pragma once

#include <cstddef>
#include <mutex>

namespace cardservice {

/// Gives the heap back to the system once a crowd of connections has gone. The allocator keeps
/// what they freed otherwise: scattered between blocks that live on, or in the arena of the
/// thread that held them, it would stay with the process for good. Counted as the connections'
/// objects come and go, not as they close: a closed connection frees its buffers (a TLS stream's
/// above all) only once the work still queued for it has let it go. Safe from any thread: the
/// last work that lets a connection go may be a worker's.
class HeapTrim {
public:
    /// A connection's object was made.
    void made();
    /// A connection's object is going: what the others freed is trimmed when a crowd has gone.
    void gone();

private:
    std::mutex mutex_;
    std::size_t live_ = 0;
    /// The most connections live since the heap was last trimmed.
    std::size_t highest_ = 0;
};

} // namespace cardservice
