#include "ConsoleLog.h"

#include "foundation/Console.h"

#include <string_view>
#include <system_error>

namespace bench {

namespace {
constexpr std::string_view option = "--console_log=";

std::filesystem::path besideExecutable() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path(error) : executable.parent_path()) /
           "quelvarin_bench.console.log";
}
} // namespace

ConsoleLog::ConsoleLog(int& argc, char** argv)
    : path_(besideExecutable()) {
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(option)) {
            path_ = argument.substr(option.size());
        } else {
            argv[kept++] = argv[index];
        }
    }
    argc = kept;
    file_ = std::fopen(path_.c_str(), "w");
    if (file_ != nullptr) {
        foundation::Console::shared().setOutput(file_);
    }
}

} // namespace bench
