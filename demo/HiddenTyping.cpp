#include "HiddenTyping.h"

#include <iterator>
#include <unistd.h>

namespace demo {

namespace {

/// The signals that end the demo at the terminal by default.
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
static_assert(std::size(endingSignals) == HiddenTyping::endingSignalCount);

/// The terminal's settings before the echo went off, for the signal handler.
termios shownTyping{};

/// Puts the echo back, then lets the signal end the demo as it would have.
void restoreEchoAndEnd(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &shownTyping);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

} // namespace

HiddenTyping::HiddenTyping() {
    termios settings{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &settings) != 0) {
        return;
    }
    shownTyping = settings;
    struct sigaction restoring {};
    restoring.sa_handler = restoreEchoAndEnd;
    sigemptyset(&restoring.sa_mask);
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
        sigaction(endingSignals[i], &restoring, &previous_[i]);
    }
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
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
        sigaction(endingSignals[i], &previous_[i], nullptr);
    }
}

} // namespace demo
