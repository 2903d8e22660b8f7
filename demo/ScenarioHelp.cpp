#include "ScenarioHelp.h"

#include "cardservice/Scenario.h"

namespace demo {

std::string scenarioHelp(const std::string& indent) {
    std::string text;
    for (const auto& [name, description] : cardservice::Scenario::stateDescriptions()) {
        text +=
            indent + name + std::string(name.size() < 22 ? 22 - name.size() : 1, ' ') + description + "\n";
    }
    return text;
}

std::optional<std::string> scenarioProblem(const std::string& scenario) {
    if (cardservice::Scenario::parse(scenario)) {
        return std::nullopt;
    }
    std::string names;
    for (const auto& name : cardservice::Scenario::stateNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return "--scenario has an item that is neither a state nor a fault (OPERATION=STATUS[:CODE|:empty], "
           "OPERATION=not-base64|wrong-key|drop|unauthenticated|refused|no-result|null-exception|delay:MS); "
           "the states "
           "are: " +
           names;
}

} // namespace demo
