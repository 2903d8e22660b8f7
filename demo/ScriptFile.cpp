#include "ScriptFile.h"

#include "Command.h"
#include "FileProblem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace demo {

std::unique_ptr<ScriptFile> ScriptFile::open(const std::string& path, std::string& problem) {
    // A folder opens as a file that reads nothing.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        problem = "is a folder, not a script file";
        return nullptr;
    }
    errno = 0;
    std::ifstream file(path);
    if (!file) {
        problem = fileErrorReason(errno);
        return nullptr;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    if (std::none_of(lines.begin(), lines.end(), [](const auto& line) { return Command::parse(line); })) {
        problem = "holds no step (only blank lines and comments)";
        return nullptr;
    }
    return std::unique_ptr<ScriptFile>(new ScriptFile(std::move(lines)));
}

std::optional<std::string> ScriptFile::nextLine(const std::function<void()>&) {
    if (next_ >= lines_.size()) {
        return std::nullopt;
    }
    return lines_[next_++];
}

} // namespace demo
