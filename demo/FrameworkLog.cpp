#include "FrameworkLog.h"

#include "PrivateFiles.h"
#include "foundation/DataDirectory.h"
#include "foundation/FileProblem.h"

#include <cerrno>

namespace demo {

std::unique_ptr<FrameworkLog> FrameworkLog::open(const std::filesystem::path& path, std::string& error) {
    std::error_code unused;
    if (std::filesystem::is_symlink(path, unused)) {
        error = "is a symbolic link";
        return nullptr;
    }
    std::FILE* file = openPrivateFile(path);
    if (file == nullptr) {
        error = errno == ELOOP   ? "is a symbolic link"
                : errno == ENXIO ? "is a pipe that nothing reads"
                                 : foundation::fileErrorReason(errno);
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
