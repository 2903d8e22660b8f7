/*
 * Passes gesture progress to the transition context it was started with, which it holds weakly.
 * `update` clamps progress; `finish` and `cancel` clear the stored context before calling it, so
 * each transition is ended at most once and later calls do nothing.
 */
#include "ui/controllers/PercentDrivenInteractiveTransition.h"

#include "ui/controllers/ContextTransitioning.h"

#include <algorithm>
#include <utility>

namespace ui::inline quelvarin_platform {

void PercentDrivenInteractiveTransition::startInteractiveTransition(
    const std::shared_ptr<ContextTransitioning>& context) {
    context_ = context;
    percent_ = 0;
}

void PercentDrivenInteractiveTransition::update(double percentComplete) {
    const auto context = context_.lock();
    if (!context) {
        return;
    }
    // Out-of-range progress is pinned, for example 1.4 becomes 1 and -0.2 becomes 0.
    percent_ = std::clamp(percentComplete, 0.0, 1.0);
    context->updateInteractiveTransition(percent_);
}

void PercentDrivenInteractiveTransition::finish() {
    // Clearing first means that a call re-entered from `finishInteractiveTransition` finds no
    // context.
    if (const auto context = std::exchange(context_, {}).lock()) {
        context->finishInteractiveTransition();
    }
}

void PercentDrivenInteractiveTransition::cancel() {
    if (const auto context = std::exchange(context_, {}).lock()) {
        context->cancelInteractiveTransition();
    }
}

} // namespace ui::inline quelvarin_platform
