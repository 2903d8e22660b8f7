/*
 * A process-wide console. While capturing, each line is appended to the capture list and written
 * out only when echo is on; otherwise each line goes, with a newline, to the chosen file or
 * stdout, flushed after every line.
 */
#include "foundation/Console.h"

#include <cstdio>

namespace foundation::inline quelvarin_platform {

Console& Console::shared() {
    static Console console;
    return console;
}

void Console::print(std::string_view line) {
    if (capturing_) {
        lines_.emplace_back(line);
        if (!echo_) {
            return;
        }
    }
    std::FILE* output = output_ != nullptr ? output_ : stdout;
    std::fwrite(line.data(), 1, line.size(), output);
    std::fputc('\n', output);
    std::fflush(output);
}

void Console::beginCapture(bool echo) {
    capturing_ = true;
    echo_ = echo;
    lines_.clear();
}

void Console::endCapture() {
    capturing_ = false;
}

std::string Console::text() const {
    std::string all;
    for (const auto& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

void print(std::string_view line) {
    Console::shared().print(line);
}

} // namespace foundation::inline quelvarin_platform
