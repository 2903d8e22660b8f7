#include "ui/controllers/PercentDrivenInteractiveTransition.h"

#include "ui/controllers/ContextTransitioning.h"

#include <algorithm>

namespace ui {

void PercentDrivenInteractiveTransition::startInteractiveTransition(
    const std::shared_ptr<ContextTransitioning>& context) {
    context_ = context;
    percent_ = 0;
}

void PercentDrivenInteractiveTransition::update(double percentComplete) {
    if (!context_) {
        return;
    }
    percent_ = std::clamp(percentComplete, 0.0, 1.0);
    context_->updateInteractiveTransition(percent_);
}

void PercentDrivenInteractiveTransition::finish() {
    if (auto context = std::move(context_)) {
        context->finishInteractiveTransition();
    }
}

void PercentDrivenInteractiveTransition::cancel() {
    if (auto context = std::move(context_)) {
        context->cancelInteractiveTransition();
    }
}

} // namespace ui
