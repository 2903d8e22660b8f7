#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

namespace demo {

/// The framework's console on its way to the terminal or the log file. The console prints what
/// the card service sent as it came (a reply's text); on the way, whatever a terminal would act on
/// rather than show is escaped (`foundation::printableLines`), so that a reply cannot move the
/// cursor, retitle the window or reorder the text of a terminal that shows the console or the log.
class ConsoleFilter {
public:
    /// Sends the console to `target` through the filter while it lives; `target` stays the caller's.
    explicit ConsoleFilter(std::FILE* target);
    /// The console goes back to standard output.
    ~ConsoleFilter();
    ConsoleFilter(const ConsoleFilter&) = delete;
    ConsoleFilter& operator=(const ConsoleFilter&) = delete;

private:
    static ssize_t write(void* cookie, const char* data, std::size_t size);

    std::FILE* target_;
    std::FILE* stream_;
    /// The start of a character a write cut short, completed by the next.
    std::string pending_;
};

} // namespace demo
