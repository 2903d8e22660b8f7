#pragma once

#include <sys/resource.h>

namespace cardservice::testing {

/// Raises the soft limit of open files to `wanted` when the hard limit allows it; whether it is
/// (now) at least that.
bool allowOpenFiles(rlim_t wanted);

/// Holds the soft limit of open files at `limit` while it lives, as a small system would set it
/// for the service; the limit before comes back after.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t limit);
    ~OpenFileLimit();
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    rlimit before_{};
};

} // namespace cardservice::testing
