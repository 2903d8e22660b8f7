#pragma once

#include "dispatch/RequiresCpp20.h"

#include <filesystem>
#include <optional>
#include <string>

namespace foundation::inline quelvarin_platform {

/// The bytes of a file; nothing when it is missing or unreadable.
std::optional<std::string> dataOfFile(const std::filesystem::path& file);
/// The text of a UTF-8 file (a byte-order mark is dropped); nothing when the file is missing,
/// unreadable or not UTF-8.
std::optional<std::string> contentsOfFile(const std::filesystem::path& file);

} // namespace foundation::inline quelvarin_platform
