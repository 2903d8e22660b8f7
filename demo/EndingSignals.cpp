#include "EndingSignals.h"

namespace demo {

void handleEndingSignals(void (*handler)(int), EndingHandlers& before) {
    struct sigaction handling {};
    handling.sa_handler = handler;
    sigemptyset(&handling.sa_mask);
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        sigaction(endingSignals[i], &handling, &before[i]);
    }
}

void restoreEndingSignals(const EndingHandlers& before) {
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        sigaction(endingSignals[i], &before[i], nullptr);
    }
}

void passOn(int signal, const EndingHandlers& before) {
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        if (endingSignals[i] == signal) {
            sigaction(signal, &before[i], nullptr);
        }
    }
    raise(signal);
}

} // namespace demo
