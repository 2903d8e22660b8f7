/*
 * Adjusts the process's soft limit on open file descriptors for tests: one call raises it only as
 * far as the hard limit permits, and a scoped holder sets it and puts the earlier soft and hard
 * pair back when destroyed.
 */
#include "OpenFiles.h"

namespace cardservice::testing {

bool allowOpenFiles(rlim_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return false;
    }
    if (limit.rlim_cur >= wanted) {
        return true;
    }
    // An infinite hard limit admits any wanted value; a finite one below it makes raising
    // impossible.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
        return false;
    }
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

OpenFileLimit::OpenFileLimit(rlim_t limit) {
    getrlimit(RLIMIT_NOFILE, &before_);
    rlimit lowered = before_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_NOFILE, &lowered);
}

OpenFileLimit::~OpenFileLimit() {
    setrlimit(RLIMIT_NOFILE, &before_);
}

} // namespace cardservice::testing
