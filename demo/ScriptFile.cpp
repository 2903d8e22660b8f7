#include "ScriptFile.h"

#include <fstream>

namespace demo {

std::unique_ptr<ScriptFile> ScriptFile::open(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return nullptr;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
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
