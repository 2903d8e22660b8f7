#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace cardservice {

/// Lower-case hex of `bytes` random bytes from the system's secure generator; nothing if it fails.
std::optional<std::string> randomHex(std::size_t bytes);
/// `count` random decimal digits from the system's secure generator; nothing if it fails.
std::optional<std::string> randomDigits(std::size_t count);

} // namespace cardservice
