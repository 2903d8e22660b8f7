#pragma once

#include "LineSource.h"

namespace demo {

/// Lines typed at the terminal (standard input), read without blocking the run loop.
class TerminalInput final : public LineSource {
public:
    std::optional<std::string> nextLine(const std::function<void()>& whileWaiting) override;
    /// With the terminal's echo off from before the prompt shows until the line has come.
    std::optional<std::string> nextHiddenLine(const std::string& prompt,
                                              const std::function<void()>& whileWaiting) override;
    void showPrompt(const std::string& prompt) override;
    bool interactive() const override { return true; }

private:
    /// Takes a complete line out of the buffer, if there is one.
    std::optional<std::string> takeLine();

    std::string buffer_;
    bool ended_ = false;
};

} // namespace demo
