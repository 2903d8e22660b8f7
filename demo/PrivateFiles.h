#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace demo {

// The demo's files may show what the cardholder saw: only their owner reads them.

/// Creates `folder` (and its parents) and makes it 0700; false when it is not a folder the demo
/// can make private.
bool makePrivateFolder(const std::filesystem::path& folder);

/// Permission bits as messages write them ("0644").
std::string modeText(unsigned mode);

/// A folder the person named for the demo's files: made 0700 (its parents as needed) when it does
/// not exist; one that exists keeps its mode and is used only when no other user may enter it.
/// What is wrong with it, for `fileProblem` ("is a file, not a folder", "may be read by other
/// users (mode 0755); ..."), or nothing.
std::optional<std::string> namedPrivateFolderProblem(const std::filesystem::path& folder);

/// Opens `path` for writing, truncated, mode 0600 whatever it had; a symbolic link there is
/// refused, never followed, and a pipe nothing reads is not waited on (`ENXIO`). Null, with
/// `errno` saying why, when it cannot be opened.
std::FILE* openPrivateFile(const std::filesystem::path& path);

/// Removes whatever is at `path` in a private folder (a planted link itself, never its target),
/// lets `write` create the file, then makes it 0600; false when that fails.
bool writePrivateFile(const std::filesystem::path& path,
                      const std::function<bool(const std::filesystem::path&)>& write);

} // namespace demo
