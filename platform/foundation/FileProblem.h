#pragma once

#include "dispatch/RequiresCpp20.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// A file or folder a program was told to use and cannot, named with why, so that the person knows
/// which one and what to change: `--log /tmp/x: is a symbolic link`. The path is written as
/// printable text (one line, whatever its name holds).
std::string fileProblem(std::string_view option, const std::filesystem::path& path, std::string_view reason);

/// What a failed call on a file says, for `fileProblem`: `error` (an errno value) in the system's
/// words in lower case ("no such file or directory", "permission denied"), a folder as "is a
/// folder", and no error recorded as "cannot be read".
std::string fileErrorReason(int error);

} // namespace foundation::inline quelvarin_platform
