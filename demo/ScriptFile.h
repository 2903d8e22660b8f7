#pragma once

#include "LineSource.h"

#include <memory>
#include <string>
#include <vector>

namespace demo {

/// The steps of a script file, one a line, read at once.
class ScriptFile final : public LineSource {
public:
    /// Nothing when the path is not a readable regular file (a pipe or a device could hold the
    /// demo for ever) or the file holds no step (only blank lines and comments): a run that would
    /// take no step is refused. `problem` then says why, for `fileProblem` ("is a folder, not a
    /// script file", "permission denied"). A UTF-8 byte-order mark in front is read past.
    static std::unique_ptr<ScriptFile> open(const std::string& path, std::string& problem);

    std::optional<std::string> nextLine(const std::function<void()>& whileWaiting) override;
    void showPrompt(const std::string&) override {}
    bool interactive() const override { return false; }

private:
    explicit ScriptFile(std::vector<std::string> lines)
        : lines_(std::move(lines)) {}

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

} // namespace demo
