#pragma once

#include "DemoOptions.h"

#include <optional>
#include <string>

namespace demo {

/// Checks every option's value before anything starts: what is wrong with the first bad one,
/// naming the option and why (never repeating the value, which may be a key or a token), or
/// nothing when all are usable. Folders given for pictures are created.
std::optional<std::string> checkOptions(const DemoOptions& options);

} // namespace demo
