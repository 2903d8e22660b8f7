#include "ScenarioHelp.h"

#include "cardservice/Scenario.h"
#include "foundation/Text.h"

#include <algorithm>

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
    const auto items = foundation::components(scenario, ",");
    if (std::all_of(items.begin(), items.end(), [](const std::string& item) { return item.empty(); })) {
        return std::string("--scenario needs a state or a fault, e.g. device-unbound,cardDetails=500");
    }
    const auto unread = std::find_if(items.begin(), items.end(), [](const std::string& item) {
        return !item.empty() && !cardservice::Scenario::parse(item);
    });
    if (unread == items.end()) {
        return std::nullopt;
    }
    std::string names;
    for (const auto& name : cardservice::Scenario::stateNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return "--scenario: \"" + *unread +
           "\" is neither a state nor a fault (OPERATION=STATUS[:CODE|:empty], "
           "OPERATION=not-base64|wrong-key|drop|unauthenticated|refused|no-result|null-exception|delay:MS); "
           "the states "
           "are: " +
           names;
}

} // namespace demo
