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

/// Opens `path` for the demo to write at its end. A new file is made 0600. One that exists is used
/// only when it is a regular file of the user's own that no other user may read or write, and is
/// then never truncated or re-permissioned: its lines are kept and the new ones follow (`afresh`:
/// it is emptied first, for the demo's own files). A symbolic link there is refused, never
/// followed, and nothing else (a folder, a pipe, a device) is opened. Null, with `problem` saying
/// why for `fileProblem` ("is a symbolic link", "belongs to another user"), when it cannot be used.
std::FILE* openPrivateFileToAppend(const std::filesystem::path& path, bool afresh, std::string& problem);

/// Removes whatever is at `path` in a private folder (a planted link itself, never its target),
/// lets `write` create the file, then makes it 0600; false when that fails.
bool writePrivateFile(const std::filesystem::path& path,
                      const std::function<bool(const std::filesystem::path&)>& write);

} // namespace demo
