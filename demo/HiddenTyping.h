#pragma once

#include <termios.h>

namespace demo {

/// While it lives, a terminal at standard input does not show what is typed (its echo is off; the
/// end of the line still shows), as a password prompt does; standard input that is no terminal is
/// left alone. When a signal ends the demo meanwhile (an interrupt), the echo is put back first.
class HiddenTyping {
public:
    HiddenTyping();
    ~HiddenTyping();
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

private:
    /// Standard input is a terminal: the signals' handlers were replaced.
    bool terminal_ = false;
    /// Its echo was turned off.
    bool hidden_ = false;
};

} // namespace demo
