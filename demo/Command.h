#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

/// One step of the host: a verb and what follows it, e.g. `tap 3`, `type 2 Green Valley`,
/// `expect-text Card details`.
struct Command {
    std::string verb;
    /// Everything after the verb, trimmed.
    std::string argument;

    /// Nothing for a blank line or a comment ("# ...").
    static std::optional<Command> parse(std::string_view line);

    /// The argument's first word, and the rest after it (`type 2 Green Valley` → "2", "Green Valley").
    std::string firstWord() const;
    std::string afterFirstWord() const;
    /// The step as it may be shown: typed text replaced by its length, since it may be a
    /// one-time password, a PIN or an answer; so is the text of `tap-text` unless `isShown` says
    /// the screen shows it; a picked day (a date of birth) is not shown (a step without its text or
    /// day shows as it is). A step that is not `known` shows its verb alone (nothing of it when the
    /// verb is not a word).
    std::string echo(bool known, const std::function<bool(const std::string&)>& isShown) const;
    /// For a check that names what it looks for (`expect-screen NAME`) given without it: what it
    /// needs, with an example; nothing otherwise. Such a step would wait for the empty name.
    std::optional<std::string> missingValue() const;
};

/// The help text listing every step.
std::string commandHelp();

} // namespace demo
