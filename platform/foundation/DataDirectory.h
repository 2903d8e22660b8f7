#pragma once

#include "dispatch/RequiresCpp20.h"

#include <filesystem>

namespace foundation::inline quelvarin_platform {

/// Where user defaults and the keychain live: `$XDG_DATA_HOME/quelvarin`, else
/// `~/.local/share/quelvarin` (home from $HOME or the user database), unless a test or the host
/// chose another folder; empty when the user has no home folder at all.
std::filesystem::path dataDirectory();
/// Overrides the folder (an empty path returns to the default).
void setDataDirectory(const std::filesystem::path& folder);

} // namespace foundation::inline quelvarin_platform
