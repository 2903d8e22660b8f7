#pragma once

#include "foundation/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace ostrevalkine {

/// A colour list: the "results" object of a colour file (a string-keyed dictionary), or nothing.
using ColorsList = std::optional<foundation::Json>;

/// The bytes of a colour file: the library's own "NuvColors.json" when `isCustom` is false (the
/// name is then not used), else "<fileName>.json" of the host's main bundle. Nothing, after the
/// console lines that say why, when the file is missing or unreadable.
std::optional<std::string> readColorFileData(std::string_view fileName, bool isCustom);

/// Loads a colour file and, when it is a JSON object holding an object under "results", makes that
/// object the whole of `target` and of the palette's store. Anything else changes nothing and
/// prints nothing beyond `readColorFileData`'s lines; true when the load took.
bool applyColorFile(std::string_view fileName, bool isCustom, ColorsList& target);

} // namespace ostrevalkine
