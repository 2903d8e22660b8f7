#include "TerminalInput.h"

#include "HiddenTyping.h"
#include "HostOutput.h"

#include <cstdio>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace demo {

namespace {
constexpr int pollMilliseconds = 50;
}

TerminalInput::TerminalInput()
    : terminal_(isatty(STDIN_FILENO) == 1) {}

std::optional<std::string> TerminalInput::nextLine(const std::function<void()>& whileWaiting) {
    while (true) {
        if (auto line = takeLine()) {
            return line;
        }
        if (ended_) {
            if (buffer_.empty()) {
                return std::nullopt;
            }
            return std::exchange(buffer_, std::string());
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, pollMilliseconds);
        if (ready > 0) {
            char chunk[512];
            const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
            if (count > 0) {
                buffer_.append(chunk, static_cast<std::size_t>(count));
            } else {
                ended_ = true;
            }
        } else if (ready < 0) {
            ended_ = true;
        }
        if (whileWaiting) {
            whileWaiting();
        }
    }
}

std::optional<std::string> TerminalInput::nextHiddenLine(const std::string& prompt,
                                                         const std::function<void()>& whileWaiting) {
    const HiddenTyping hidden;
    showPrompt(prompt);
    auto line = nextLine(whileWaiting);
    // A terminal ends the prompt's line when Enter is pressed; piped in, the line ends unseen.
    if (!terminal_) {
        say("");
    }
    return line;
}

void TerminalInput::showPrompt(const std::string& prompt) {
    std::fputs(prompt.c_str(), stdout);
    std::fflush(stdout);
}

std::optional<std::string> TerminalInput::takeLine() {
    const auto end = buffer_.find('\n');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

} // namespace demo
