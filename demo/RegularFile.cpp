/*
 * Reads a path only when it leads to a regular file. readRegularFile opens the path without
 * blocking and judges the opened descriptor with fileKindProblem. Only then does it read the whole
 * file. notARegularFile asks the same question of a path through stat.
 */
#include "RegularFile.h"

#include "foundation/FileProblem.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace demo {

std::optional<std::string> fileKindProblem(const struct stat& status) {
    // Only an lstat result can describe a link, because stat and fstat follow it.
    if (S_ISLNK(status.st_mode)) {
        return std::string("is a symbolic link");
    }
    if (S_ISDIR(status.st_mode)) {
        return std::string("is a folder");
    }
    if (!S_ISREG(status.st_mode)) {
        return std::string("is not a regular file (a pipe, a device or a socket)");
    }
    return std::nullopt;
}

std::optional<std::string> notARegularFile(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return foundation::fileErrorReason(errno);
    }
    return fileKindProblem(status);
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& problem) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = foundation::fileErrorReason(errno);
        return std::nullopt;
    }
    // What was opened is judged, not what the path led to a moment before.
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        problem = foundation::fileErrorReason(errno);
        close(descriptor);
        return std::nullopt;
    }
    if (auto kind = fileKindProblem(status)) {
        problem = std::move(*kind);
        close(descriptor);
        return std::nullopt;
    }
    std::string contents;
    // st_size only sizes the reserve; the loop reads until read returns 0, so a file that changes
    // size meanwhile is still read as it is.
    contents.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    ssize_t count = 0;
    // A read interrupted by a signal (EINTR) is retried; any other failure leaves count negative
    // and ends the loop.
    while ((count = read(descriptor, buffer, sizeof buffer)) != 0) {
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            break;
        }
    }
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    close(descriptor);
    // Only a loop that ended on an error leaves count below zero; 0 means end of file.
    if (count < 0) {
        problem = foundation::fileErrorReason(error);
        return std::nullopt;
    }
    return contents;
}

} // namespace demo
