#include "FrameworkLog.h"

#include "PrivateFiles.h"
#include "foundation/DataDirectory.h"

namespace demo {

std::unique_ptr<FrameworkLog> FrameworkLog::open(const std::filesystem::path& path, bool afresh,
                                                 std::string& error) {
    std::FILE* file = openPrivateFileToAppend(path, afresh, error);
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<FrameworkLog>(new FrameworkLog(file));
}

std::filesystem::path FrameworkLog::defaultPath() {
    const auto folder = foundation::dataDirectory();
    makePrivateFolder(folder);
    return folder / "quelvarin-demo.log";
}

FrameworkLog::FrameworkLog(std::FILE* file)
    : file_(file)
    , filter_(std::make_unique<ConsoleFilter>(file)) {}

FrameworkLog::~FrameworkLog() {
    filter_.reset();
    std::fclose(file_);
}

} // namespace demo
