#pragma once

#include <string>

namespace demo {

/// How one step of the host went.
struct StepOutcome {
    enum class Kind { done, failed, quit };
    Kind kind = Kind::done;
    /// What to tell the person (empty: nothing).
    std::string message;
    /// The step may have changed the screen: settle and print it.
    bool changesScreen = false;
};

} // namespace demo
