#pragma once

#include "ConsoleFilter.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace demo {

/// Keeps the framework's console lines in a file while it lives (through a `ConsoleFilter`), so that
/// the terminal shows the cardholder's screen; the console goes back to standard output when it ends.
class FrameworkLog {
public:
    /// Starts writing the console at the end of `path` (`openPrivateFileToAppend`: a new file
    /// 0600, or an existing one of the user's own that only they may read, emptied first when
    /// `afresh`); nothing, with `error` saying why for `fileProblem` ("is a symbolic link",
    /// "belongs to another user"), when it cannot be used.
    static std::unique_ptr<FrameworkLog> open(const std::filesystem::path& path, bool afresh,
                                              std::string& error);
    /// "quelvarin-demo.log" in the app's data folder (with its user defaults and keychain), which
    /// is made 0700.
    static std::filesystem::path defaultPath();
    ~FrameworkLog();
    FrameworkLog(const FrameworkLog&) = delete;
    FrameworkLog& operator=(const FrameworkLog&) = delete;

private:
    explicit FrameworkLog(std::FILE* file);

    std::FILE* file_;
    std::unique_ptr<ConsoleFilter> filter_;
};

} // namespace demo
