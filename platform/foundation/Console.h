#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::inline quelvarin_platform {

/// The console (`print`). Lines go to standard output, or to a capture the tests read.
/// Secrets never reach it: callers mask card data before printing.
class Console {
public:
    static Console& shared();

    void print(std::string_view line);
    /// Where lines are written when not captured: standard output unless set (a host may keep the
    /// console in a log file). The file stays the caller's.
    void setOutput(std::FILE* output) { output_ = output; }
    /// Starts collecting lines instead of writing them (and forgets earlier ones).
    void beginCapture(bool echo = false);
    void endCapture();
    bool capturing() const { return capturing_; }
    const std::vector<std::string>& lines() const { return lines_; }
    /// Every captured line joined with newlines, for "contains" checks.
    std::string text() const;
    void clear() { lines_.clear(); }

private:
    bool capturing_ = false;
    bool echo_ = false;
    std::FILE* output_ = nullptr;
    std::vector<std::string> lines_;
};

/// One console line, as the platform's `print` writes it.
void print(std::string_view line);

} // namespace foundation::inline quelvarin_platform
