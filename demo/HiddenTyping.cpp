#include "HiddenTyping.h"

#include "EndingSignals.h"

#include <unistd.h>

namespace demo {

namespace {

/// The terminal's settings before the echo went off, for the signal handler.
termios shownTyping{};
/// The handlers of the signals that end the demo, put back at the end (or by the signal handler,
/// which hands the signal on to them).
EndingHandlers echoHandlersBefore{};

/// Puts the echo back, then lets the signal go on as it would have.
void restoreEchoAndEnd(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &shownTyping);
    passOn(signal, echoHandlersBefore);
}

} // namespace

HiddenTyping::HiddenTyping() {
    termios settings{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &settings) != 0) {
        return;
    }
    shownTyping = settings;
    handleEndingSignals(restoreEchoAndEnd, echoHandlersBefore);
    terminal_ = true;
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    settings.c_lflag |= ECHONL;
    hidden_ = tcsetattr(STDIN_FILENO, TCSANOW, &settings) == 0;
}

HiddenTyping::~HiddenTyping() {
    if (!terminal_) {
        return;
    }
    if (hidden_) {
        tcsetattr(STDIN_FILENO, TCSANOW, &shownTyping);
    }
    restoreEndingSignals(echoHandlersBefore);
}

} // namespace demo
