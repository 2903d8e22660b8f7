#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class ContextTransitioning;

/// Drives a transition from user input: the transition waits for it to finish or cancel.
class InteractiveTransitioning {
public:
    virtual ~InteractiveTransitioning() = default;

    /// The transition starts; keep the context to report progress, finish or cancel.
    virtual void startInteractiveTransition(const std::shared_ptr<ContextTransitioning>& context) = 0;
};

} // namespace ui::inline quelvarin_platform
