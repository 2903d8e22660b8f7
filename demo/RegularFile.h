#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace demo {

// A path the person names for the demo to read may lead anywhere: a folder, a pipe nobody writes
// to, a device that never ends (/dev/zero). Only a regular file (a link to one included) is read.

/// Why what `status` describes is not a regular file, for `fileProblem` ("is a symbolic link" for
/// what `lstat` found, "is a folder", "is not a regular file (a pipe, a device or a socket)"), or
/// nothing.
std::optional<std::string> fileKindProblem(const struct stat& status);

/// Why what `path` leads to is not a file to read, for `fileProblem` ("no such file or
/// directory", "is a folder", "is not a regular file (a pipe, a device or a socket)"), or nothing.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

/// The whole of the regular file at `path`; nothing, with `problem` saying why for `fileProblem`,
/// when it is anything else or cannot be read. Opening never waits for a writer (a pipe is refused).
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& problem);

} // namespace demo
