#pragma once

#include <optional>
#include <string>

namespace demo {

/// The local card service's named states, one a line after `indent`, each with what it does.
std::string scenarioHelp(const std::string& indent);

/// The operations a fault may name, wrapped after `indent`: "operations: fetchTenantConfig, ...".
std::string scenarioOperationsHelp(const std::string& indent);

/// Why `--scenario` cannot be read: the item and which part of it is wrong (an unknown operation,
/// with the operations; a status out of range; a bad delay), or, for an unknown state, the valid
/// states; nothing when it can.
std::optional<std::string> scenarioProblem(const std::string& scenario);

/// One line for the start, when `scenario` answers "setPreferences" or "block" with a 200 for a change
/// the card service did not make: what no card service may send, and the success the app shows for
/// it. Nothing otherwise.
std::optional<std::string> scenarioNote(const std::string& scenario);

} // namespace demo
