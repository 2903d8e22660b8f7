#pragma once

#include <string_view>

namespace demo {

/// One line of the host's own: what the cardholder sees and what the host reports. It always goes
/// to standard output, while the framework's console may go to a log file (`FrameworkLog`).
void say(std::string_view line);
/// The start of a line the host finishes later with `finishLine`; a `say` meanwhile ends it first,
/// so that no line runs into another.
void sayUnfinished(std::string_view text);
/// Ends the line `sayUnfinished` started with `tail`, repeating its start when a `say` came between.
void finishLine(std::string_view tail);

} // namespace demo
