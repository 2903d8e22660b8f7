#pragma once

#include "StepOutcome.h"

#include <cstddef>
#include <string>
#include <vector>

namespace demo {

/// A script's checks of what the cardholder sees and what the host was told. Those that wait
/// turn the run loop for up to `expectationSeconds` until they hold.
namespace expect {

inline constexpr double expectationSeconds = 10;

/// A text the cardholder can read contains `text` (secrets never match).
StepOutcome textShown(const std::string& text);
/// No text the cardholder can read contains `text`, now.
StepOutcome textNotShown(const std::string& text);
/// The controller on top of the key window has the type name `name`.
StepOutcome screenOnTop(const std::string& name);
/// `reason` appears in `reasons` at or after `seen`, which then moves past it; `what` names the
/// list in the messages.
StepOutcome reported(const std::vector<std::string>& reasons, std::size_t& seen, const std::string& reason,
                     const std::string& what);

} // namespace expect

} // namespace demo
