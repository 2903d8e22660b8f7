#include "Command.h"

#include "foundation/Text.h"

namespace demo {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

/// The verbs whose last part is text typed on the keyboard.
bool typesText(const std::string& verb) {
    return verb == "type" || verb == "type-id";
}

} // namespace

std::optional<Command> Command::parse(std::string_view line) {
    const auto text = trimmed(line);
    if (text.empty() || text.front() == '#') {
        return std::nullopt;
    }
    const auto space = text.find_first_of(" \t");
    if (space == std::string_view::npos) {
        return Command{std::string(text), ""};
    }
    return Command{std::string(text.substr(0, space)), std::string(trimmed(text.substr(space)))};
}

std::string Command::firstWord() const {
    return argument.substr(0, argument.find_first_of(" \t"));
}

std::string Command::afterFirstWord() const {
    const auto space = argument.find_first_of(" \t");
    return space == std::string::npos ? std::string() : std::string(trimmed(argument.substr(space)));
}

std::string Command::echo() const {
    if (typesText(verb)) {
        return verb + " " + firstWord() + " (" +
               std::to_string(foundation::graphemes(afterFirstWord()).size()) + " characters)";
    }
    return argument.empty() ? verb : verb + " " + argument;
}

std::string commandHelp() {
    return "Steps (N is a number of the list under the screen):\n"
           "  tap N                 tap an element\n"
           "  type N TEXT           tap a text field and type TEXT\n"
           "  pick N yyyy-mm-dd     turn a date picker to a day\n"
           "  y | n                 answer the device-owner prompt (also: approve | deny)\n"
           "  close                 the host dismisses the framework\n"
           "  present               the host presents the framework again\n"
           "  wait SECONDS          let time pass\n"
           "  show                  print the screen again (also: an empty line)\n"
           "  quit                  end the demo\n"
           "For scripts (also at the prompt):\n"
           "  tap-text TEXT | tap-id ID | type-id ID TEXT | pick-id ID yyyy-mm-dd\n"
           "  expect-text TEXT      a visible text contains TEXT (waits up to 10 s)\n"
           "  expect-no-text TEXT   no visible text contains TEXT\n"
           "  expect-screen NAME    the controller on top is NAME, e.g. NuvCDViewController\n"
           "  expect-prompt REASON  a device-owner prompt gave REASON\n"
           "  expect-close REASON   the framework reported REASON to the host\n";
}

} // namespace demo
