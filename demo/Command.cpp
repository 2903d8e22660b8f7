/*
 * Splits one line of a host script into a verb and a trimmed argument, and splits that argument
 * again into its first word and the rest. `echo` uses those pieces to show a step with its typed
 * text, picked day or unlisted `tap-text` turned into a length or a placeholder. `missingValue`
 * looks the verb up in a fixed table of checks that need a value, and `commandHelp` returns the
 * fixed help text. Every method after `parse` reads only the `verb` and `argument` that `parse`
 * filled in.
 */
#include "Command.h"

#include "foundation/Text.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace demo {

namespace {

// Strips spaces and tabs, but not newlines, from both ends, e.g. " \tab " gives "ab". The result
// is a view into the caller's text, so it must not outlive that text.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // On an all-blank line both searches return npos, so this early return keeps the length
    // arithmetic below from running on npos.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    // The length counts both ends: in "  ab " first is 2 and last is 3, so the length is 2.
    return text.substr(first, last - first + 1);
}

/// The verbs whose last part is text typed on the keyboard.
bool typesText(const std::string& verb) {
    return verb == "type" || verb == "type-id";
}

/// The verbs whose last part is a day picked (a date of birth, for one).
bool picksADay(const std::string& verb) {
    return verb == "pick" || verb == "pick-id";
}

/// A verb that may be repeated: a short word, nothing that could be a number or a code.
bool looksLikeAWord(const std::string& verb) {
    // Allows at most 20 bytes, and each must be a letter or a hyphen; the cast to unsigned char
    // keeps bytes above 127 valid input to isalpha.
    return verb.size() <= 20 && std::all_of(verb.begin(), verb.end(), [](char c) {
               return std::isalpha(static_cast<unsigned char>(c)) || c == '-';
           });
}

std::string lengthOf(const std::string& text) {
    // Counts graphemes rather than bytes, so a character encoded in several bytes counts once:
    // "1234" gives "(4 characters)" and "7" gives "(1 character)".
    const auto count = foundation::graphemes(text).size();
    return "(" + std::to_string(count) + (count == 1 ? " character)" : " characters)");
}

} // namespace

// Returns nullopt for blank and comment lines. Otherwise the verb runs up to the first space or
// tab and the argument is the rest, trimmed. Spaces inside the argument are kept: "  type 2  Green
// Valley " gives "type" and "2  Green Valley".
std::optional<Command> Command::parse(std::string_view line) {
    const auto text = trimmed(line);
    // The check runs after trimming, so an indented "# note" is skipped too; a '#' later in the
    // line stays in the argument.
    if (text.empty() || text.front() == '#') {
        return std::nullopt;
    }
    const auto space = text.find_first_of(" \t");
    if (space == std::string_view::npos) {
        return Command{std::string(text), ""};
    }
    // substr(space) starts at the separator itself, and trimming removes it along with any further
    // blanks.
    return Command{std::string(text.substr(0, space)), std::string(trimmed(text.substr(space)))};
}

std::string Command::firstWord() const {
    // With no blank, find returns npos and substr takes the whole argument; an empty argument
    // gives an empty word.
    return argument.substr(0, argument.find_first_of(" \t"));
}

std::string Command::afterFirstWord() const {
    const auto space = argument.find_first_of(" \t");
    // "2 Green Valley" gives "Green Valley", and "2" alone gives an empty string.
    return space == std::string::npos ? std::string() : std::string(trimmed(argument.substr(space)));
}

// The cases are tried in order and the first match wins. An unknown step never shows its argument.
// A known step shows its text only when no masking rule applies.
std::string Command::echo(bool known, const std::function<bool(const std::string&)>& isShown) const {
    if (!known) {
        // The verb of an unknown step is shown only if it passes looksLikeAWord; otherwise even
        // the verb is replaced.
        if (!looksLikeAWord(verb)) {
            return "(a step that is not shown)";
        }
        return argument.empty() ? verb : verb + " (the rest is not shown)";
    }
    // A step that leaves its text or day out (to be asked for unseen) shows as it is.
    if (typesText(verb) && !afterFirstWord().empty()) {
        // "type 2 1234" is echoed as "type 2 (4 characters)".
        return verb + " " + firstWord() + " " + lengthOf(afterFirstWord());
    }
    if (picksADay(verb) && !afterFirstWord().empty()) {
        // "pick 4" followed by a day is echoed as "pick 4 (a day)", with no part of the day shown.
        return verb + " " + firstWord() + " (a day)";
    }
    // The whole argument goes to isShown. When the screen shows that text, the step falls through
    // to the plain echo below; otherwise only its length is shown.
    if (verb == "tap-text" && !isShown(argument)) {
        return verb + " " + lengthOf(argument);
    }
    return argument.empty() ? verb : verb + " " + argument;
}

std::optional<std::string> Command::missingValue() const {
    struct Needed {
        std::string_view verb;
        std::string_view what;
        std::string_view example;
    };
    // Only verbs whose check compares against a value are listed here; a verb that takes no value,
    // such as expect-no-prompt, is absent and so never gets a message.
    static constexpr Needed needed[] = {
        {"expect-text", "the text to look for", "Card details"},
        {"expect-no-text", "the text to look for", "Something went wrong"},
        {"expect-screen", "the name of a screen", "NuvCDViewController"},
        {"expect-prompt", "the reason the prompt gives", "To view your Card number and CVV"},
        {"expect-close", "the reason the framework reports", "USER_CLOSED"},
        {"expect-open", "the address the app asks to open", "tel://+18005550100"},
    };
    const auto found =
        std::find_if(std::begin(needed), std::end(needed), [&](const Needed& n) { return n.verb == verb; });
    // A step that has an argument, or a verb not in the table, needs nothing.
    if (!argument.empty() || found == std::end(needed)) {
        return std::nullopt;
    }
    // An `expect-screen` step with no name gives "`expect-screen` needs the name of a screen, e.g.
    // `expect-screen ` followed by the example name.
    return "`" + verb + "` needs " + std::string(found->what) + ", e.g. `" + verb + " " +
           std::string(found->example) + "`.";
}

// The text is fixed. Its verb names must match those that typesText, picksADay and the
// missingValue table compare against.
std::string commandHelp() {
    return "Steps (N is a number of the list under the screen):\n"
           "  tap N                 tap an element\n"
           "  type N TEXT           tap a text field and type TEXT; `type N` alone asks for TEXT\n"
           "                        with the terminal's echo off (a PIN, a code)\n"
           "  pick N yyyy-mm-dd     turn a date picker to a day; `pick N` alone asks for it unseen\n"
           "  clear N               empty a text field with the delete key (its own checks run)\n"
           "  backspace N [COUNT]   press the delete key in a text field COUNT times (default 1)\n"
           "  scroll N up|down|to-bottom  scroll a scroll, table or collection view (elements it\n"
           "                        hides are listed \"(scroll to reach)\")\n"
           "  drag N DX DY          drag a finger from element N by DX, DY points\n"
           "  y | n                 answer the device-owner prompt (also: approve | deny)\n"
           "  close                 the host dismisses the framework\n"
           "  present               the host presents the framework again\n"
           "  wait SECONDS          let time pass\n"
           "  show                  print the screen again (also: an empty line)\n"
           "  help                  list these steps\n"
           "  quit                  end the demo\n"
           "For scripts (also at the prompt):\n"
           "  tap-text TEXT | tap-id ID | type-id ID TEXT | pick-id ID yyyy-mm-dd | clear-id ID\n"
           "  hold-id ID | release-id ID  put a finger down on an element (those listed `hold`) and\n"
           "                        keep it there; lift it\n"
           "  expect-text TEXT      a visible text contains TEXT (waits up to 10 s)\n"
           "  expect-no-text TEXT   no visible text contains TEXT\n"
           "  expect-screen NAME    the controller on top is NAME, e.g. NuvCDViewController\n"
           "  expect-prompt REASON  a device-owner prompt gave REASON\n"
           "  expect-no-prompt      no device-owner prompt is waiting\n"
           "  expect-close REASON   the framework reported REASON to the host\n"
           "  expect-open ADDRESS   the app asked the phone to open ADDRESS, e.g. tel://+18005550100\n"
           "The local card service's cardholder:\n"
           "  date of birth         15/08/1990; set PIN needs it in --params too:\n"
           "                        "
           "'{\"entityId\":\"ENT-100245\",\"kitNo\":\"KIT-7700123\",\"dob\":\"15081990\"}'\n"
           "  security answers      first school: Green Valley; city of birth: Pune\n"
           "                        (binding, --scenario device-unbound)\n"
           "  one-time passwords    random unless --otp DIGITS; the reveal takes any complete code;\n"
           "                        binding, set PIN and the permanent block need the one last sent on\n"
           "                        the session, within 3 minutes, once; after five wrong codes in a\n"
           "                        quarter of an hour none is judged for the card until it passes;\n"
           "                        the temporary block and unlock ask no code\n";
}

} // namespace demo
