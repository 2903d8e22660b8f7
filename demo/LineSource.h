#pragma once

#include <functional>
#include <optional>
#include <string>

namespace demo {

/// Where the host's steps come from: a person at the terminal or a script file.
class LineSource {
public:
    virtual ~LineSource() = default;

    /// The next line; nothing at the end. `whileWaiting` runs repeatedly while no line has come
    /// yet (the host keeps its run loop turning meanwhile).
    virtual std::optional<std::string> nextLine(const std::function<void()>& whileWaiting) = 0;
    /// Shows `prompt`, then reads the next line typed unseen (a PIN, a code): a terminal does not
    /// show it as it is typed. A source that shows nothing as it is read reads it as `nextLine`.
    virtual std::optional<std::string> nextHiddenLine(const std::string& prompt,
                                                      const std::function<void()>& whileWaiting) {
        showPrompt(prompt);
        return nextLine(whileWaiting);
    }
    /// Shows `prompt` where a person would type; a script shows nothing.
    virtual void showPrompt(const std::string& prompt) = 0;
    /// True when a person types the lines (mistakes are shown, not fatal).
    virtual bool interactive() const = 0;
    /// True when a line shows where it is typed, as it is typed (a terminal echoes it); the host
    /// repeats the steps of the others.
    virtual bool echoesLines() const { return false; }
};

} // namespace demo
