#pragma once

#include <string_view>

namespace demo {

/// One line of the host's own: what the cardholder sees and what the host reports. It always goes
/// to standard output, while the framework's console may go to a log file (`FrameworkLog`).
void say(std::string_view line);
/// The start of a line the host finishes later (with `say`).
void sayUnfinished(std::string_view text);

} // namespace demo
