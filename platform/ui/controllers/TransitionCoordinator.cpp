/*
 * Forwards every coordinator query and request to the TransitionContext it holds. What controllers
 * read here therefore reflects the live state of one transition. The coordinator keeps no state of
 * its own beyond the context, and it keeps the context alive while the coordinator is held.
 */
#include "ui/controllers/TransitionCoordinator.h"

#include "ui/controllers/TransitionContext.h"

namespace ui::inline quelvarin_platform {

// Returns false without queuing anything once the context has ended; otherwise both blocks move
// into the context, which decides when they run.
bool TransitionCoordinator::animate(Block alongside, Block completion) {
    return context_->addAlongside(std::move(alongside), std::move(completion));
}

bool TransitionCoordinator::isAnimated() const {
    return context_->isAnimated();
}

bool TransitionCoordinator::isInteractive() const {
    return context_->isInteractive();
}

bool TransitionCoordinator::isCancelled() const {
    return context_->transitionWasCancelled();
}

double TransitionCoordinator::transitionDuration() const {
    return context_->duration();
}

double TransitionCoordinator::percentComplete() const {
    return context_->percentComplete();
}

std::shared_ptr<ViewController> TransitionCoordinator::viewController(TransitionKey key) const {
    return context_->viewController(key);
}

std::shared_ptr<View> TransitionCoordinator::containerView() const {
    return context_->containerView();
}

bool TransitionCoordinator::hasEnded() const {
    return context_->hasEnded();
}

} // namespace ui::inline quelvarin_platform
