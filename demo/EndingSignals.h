#pragma once

#include <array>
#include <csignal>

namespace demo {

/// The signals that end the demo by default: interrupt (Ctrl-C), termination, hang-up and quit.
inline constexpr std::array<int, 4> endingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/// The handlers the ending signals had, in their order.
using EndingHandlers = std::array<struct sigaction, endingSignals.size()>;

/// Gives every ending signal `handler`, keeping the handlers they had in `before` (which `passOn`
/// reads from the handler, so it must outlive it).
void handleEndingSignals(void (*handler)(int), EndingHandlers& before);

/// Puts the handlers of `before` back.
void restoreEndingSignals(const EndingHandlers& before);

/// From a handler: gives `signal` back its handler of `before` and raises it again, so that it goes
/// on as it would have (the earlier handler's work, or the end of the demo).
void passOn(int signal, const EndingHandlers& before);

} // namespace demo
