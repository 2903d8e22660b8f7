#pragma once

#include <cstdio>
#include <filesystem>

namespace bench {

/// Sends the framework's console to a file while the benchmarks run, so that its lines stay out
/// of the tables: the file given as `--console_log=<file>` (taken out of the arguments), else
/// "quelvarin_bench.console.log" beside the executable. The file stays the console's until the
/// process ends: what the framework prints while it is freed at exit goes there too.
class ConsoleLog {
public:
    ConsoleLog(int& argc, char** argv);

    const std::filesystem::path& path() const { return path_; }
    /// False when the file could not be opened (the console stays on standard output).
    bool isOpen() const { return file_ != nullptr; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

} // namespace bench
