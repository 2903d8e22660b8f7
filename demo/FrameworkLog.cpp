#include "FrameworkLog.h"

#include "PrivateFiles.h"
#include "foundation/Console.h"
#include "foundation/DataDirectory.h"

namespace demo {

std::unique_ptr<FrameworkLog> FrameworkLog::open(const std::filesystem::path& path, std::string& error) {
    std::FILE* file = openPrivateFile(path);
    if (file == nullptr) {
        error = "--log: the file cannot be written";
        return nullptr;
    }
    foundation::Console::shared().setOutput(file);
    return std::unique_ptr<FrameworkLog>(new FrameworkLog(file));
}

std::filesystem::path FrameworkLog::defaultPath() {
    const auto folder = foundation::dataDirectory();
    makePrivateFolder(folder);
    return folder / "quelvarin-demo.log";
}

FrameworkLog::~FrameworkLog() {
    foundation::Console::shared().setOutput(nullptr);
    std::fclose(file_);
}

} // namespace demo
