#include "ScenarioHelp.h"

#include "cardservice/Scenario.h"
#include "foundation/PrintableText.h"
#include "foundation/Text.h"

#include <algorithm>
#include <map>
#include <vector>

namespace demo {

namespace {

constexpr std::size_t helpWidth = 100;

/// `words` after `lead`, separated by blanks, on lines of at most the help's width (unless a word
/// alone is longer); each further line starts with `indent`.
std::string wrapped(const std::string& lead, const std::vector<std::string>& words,
                    const std::string& indent) {
    std::string text;
    std::string line = lead;
    bool bare = true;
    for (const auto& word : words) {
        if (!bare && line.size() + 1 + word.size() > helpWidth) {
            text += line + "\n";
            line = indent;
            bare = true;
        }
        line += (bare ? "" : " ") + word;
        bare = false;
    }
    return text + line + "\n";
}

} // namespace

std::string scenarioOperationsHelp(const std::string& indent) {
    auto names = cardservice::Scenario::operationNames();
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        names[i] += ",";
    }
    return wrapped(indent + "operations: ", names, indent);
}

std::string scenarioHelp(const std::string& indent) {
    const auto states = cardservice::Scenario::stateDescriptions();
    std::size_t longest = 0;
    for (const auto& state : states) {
        longest = std::max(longest, state.name.size());
    }
    // Every description starts in one column, two blanks after the longest name.
    const std::string column(indent.size() + longest + 2, ' ');
    std::string text;
    for (const auto& [name, description] : states) {
        const auto lead = indent + name + std::string(column.size() - indent.size() - name.size(), ' ');
        text += wrapped(lead, foundation::components(description, " "), column);
    }
    return text;
}

namespace {

/// The card service keeps one fault an operation, so the later of two would silently win: two
/// items that give one operation different faults (a state's own faults included) are refused.
std::optional<std::string> twoFaultsProblem(const std::vector<std::string>& items) {
    std::map<std::string, std::string> itemOfOperation;
    for (const auto& item : items) {
        const auto parsed = cardservice::Scenario::parse(item);
        if (item.empty() || !parsed) {
            continue;
        }
        for (const auto& fault : parsed->faults()) {
            const auto& operation = fault.first;
            const auto [earlier, first] = itemOfOperation.emplace(operation, item);
            if (!first && earlier->second != item) {
                return "--scenario: \"" + earlier->second + "\" and \"" + item + "\" both give " + operation +
                       " a fault; an operation takes one";
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> scenarioProblem(const std::string& scenario) {
    const auto items = foundation::components(scenario, ",");
    if (std::all_of(items.begin(), items.end(), [](const std::string& item) { return item.empty(); })) {
        return std::string("--scenario needs a state or a fault, e.g. device-unbound,cardDetails=500");
    }
    for (const auto& item : items) {
        std::string problem;
        if (item.empty() || cardservice::Scenario::parse(item, problem)) {
            continue;
        }
        if (item.find('=') != std::string::npos) {
            // The part of the fault that is wrong, and what it may be.
            return "--scenario: " + foundation::quotedText(item) + ": " + problem;
        }
        // Only the states are listed (the help lists the faults), so that scripts/demo, which reads
        // the states where the card service keeps them, says the same before it builds.
        return "--scenario: " + problem +
               " (a fault is OPERATION=FAULT, e.g. cardDetails=500: `--help` lists the faults); the states "
               "are: " +
               foundation::joined(cardservice::Scenario::stateNames(), ", ");
    }
    return twoFaultsProblem(items);
}

std::optional<std::string> scenarioNote(const std::string& scenario) {
    const auto parsed = cardservice::Scenario::parse(scenario);
    if (!parsed) {
        return std::nullopt;
    }
    // A record, or a 200 with a body, stands in for the operation: nothing was stored, yet the app
    // reads neither reply and takes that 200 as success.
    std::string operations;
    for (const char* unread : {"setPreferences", "block"}) {
        const bool unstoredSuccess = std::ranges::any_of(parsed->faults(), [&](const auto& item) {
            const auto& [operation, fault] = item;
            return operation == unread && (fault.kind == cardservice::Fault::Kind::Record ||
                                           (fault.kind == cardservice::Fault::Kind::Status &&
                                            fault.status == 200 && !fault.body.empty()));
        });
        if (unstoredSuccess) {
            operations += (operations.empty() ? "" : " and ") + std::string(unread);
        }
    }
    if (operations.empty()) {
        return std::nullopt;
    }
    return "Note: --scenario answers " + operations +
           " with a 200 for a change the card service did not make, which no card service may send (it "
           "refuses with an error status); the app takes a 200 to \"setPreferences\" and \"block\" as "
           "success without reading it, so it will announce success for what was not stored.";
}

} // namespace demo
