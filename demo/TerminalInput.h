#pragma once

#include "LineSource.h"

namespace demo {

/// Lines typed at the terminal (standard input), read without blocking the run loop; or piped in,
/// where nothing echoes them.
class TerminalInput final : public LineSource {
public:
    TerminalInput();

    std::optional<std::string> nextLine(const std::function<void()>& whileWaiting) override;
    /// With the terminal's echo off from before the prompt shows until the line has come.
    std::optional<std::string> nextHiddenLine(const std::string& prompt,
                                              const std::function<void()>& whileWaiting) override;
    void showPrompt(const std::string& prompt) override;
    bool interactive() const override { return true; }
    bool echoesLines() const override { return terminal_; }

private:
    /// Takes a complete line out of the buffer, if there is one.
    std::optional<std::string> takeLine();

    std::string buffer_;
    bool ended_ = false;
    /// Standard input is a terminal, which echoes what is typed.
    bool terminal_;
};

} // namespace demo
