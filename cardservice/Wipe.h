#pragma once

#include <optional>
#include <string>

namespace cardservice {

/// Overwrites a text that held a key before it is freed, then empties it.
void wipe(std::string& text);
void wipe(std::optional<std::string>& text);

} // namespace cardservice
