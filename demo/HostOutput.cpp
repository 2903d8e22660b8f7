#include "HostOutput.h"

#include <cstdio>
#include <string>

namespace demo {

namespace {

/// The line `sayUnfinished` started, and whether a `say` has ended it since; main thread only.
struct OpenLine {
    std::string start;
    bool broken = false;
};

OpenLine& openLine() {
    static OpenLine line;
    return line;
}

void write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

void sayUnfinished(std::string_view text) {
    openLine() = {std::string(text), false};
    write(text);
    std::fflush(stdout);
}

void say(std::string_view line) {
    auto& open = openLine();
    if (!open.start.empty() && !open.broken) {
        write("\n");
        open.broken = true;
    }
    write(line);
    write("\n");
    std::fflush(stdout);
}

void finishLine(std::string_view tail) {
    auto& open = openLine();
    if (open.broken) {
        write(open.start);
    }
    write(tail);
    write("\n");
    std::fflush(stdout);
    open = {};
}

} // namespace demo
