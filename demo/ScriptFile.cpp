/*
 * Reads a whole script into memory when it is opened and then hands back one line per call until
 * the lines run out. A file is refused if it cannot be read or if none of its lines is a step.
 */
#include "ScriptFile.h"

#include "Command.h"
#include "RegularFile.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace demo {

std::unique_ptr<ScriptFile> ScriptFile::open(const std::string& path, std::string& problem) {
    const auto text = readRegularFile(path, problem);
    if (!text) {
        if (problem == "is a folder") {
            problem = "is a folder, not a script file";
        }
        return nullptr;
    }
    // An editor may save a script with the UTF-8 byte-order mark in front of its first step.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Only a mark at the very start of the file is skipped.
    std::istringstream file(text->substr(text->starts_with(byteOrderMark) ? byteOrderMark.size() : 0));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // Drops the carriage return of Windows line endings so commands parse the same either way.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    // A file is accepted as long as `Command::parse` finds a step in at least one line.
    if (std::none_of(lines.begin(), lines.end(), [](const auto& line) { return Command::parse(line); })) {
        problem = "holds no step (only blank lines and comments)";
        return nullptr;
    }
    return std::unique_ptr<ScriptFile>(new ScriptFile(std::move(lines)));
}

// The callback is never used: the lines are already in memory, so there is nothing to wait for.
std::optional<std::string> ScriptFile::nextLine(const std::function<void()>&) {
    if (next_ >= lines_.size()) {
        return std::nullopt;
    }
    return lines_[next_++];
}

} // namespace demo
