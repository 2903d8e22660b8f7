/*
 * Drives one view controller transition and decides when it has ended. The transition ends only
 * when the animator has reported through completeTransition, an interactive transition has been
 * finished or cancelled, and any restore animation after a cancel has run. start runs the queued
 * alongside blocks and then the animator, recording the property changes of every animation they
 * start. A cancel animates those changes back in reverse order. endIfReady ends the transition
 * exactly once, running the completions, then onEnd, then the animator's animationEnded.
 */
#include "ui/controllers/TransitionContext.h"

#include "dispatch/RunLoop.h"
#include "ui/animation/Animation.h"
#include "ui/controllers/AnimatedTransitioning.h"
#include "ui/controllers/ViewController.h"
#include "ui/view/View.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {
// Puts one recorded property back to the value it had before the transition changed it.
void restore(const Animation::Change& change) {
    auto view = change.view.lock();
    if (!view) {
        return;
    }
    const auto& value = change.from;
    // Each property expects its own variant alternative: alpha a double, frame and bounds a Rect,
    // center a Point. Any other property name is left as it is.
    if (change.property == "alpha") {
        view->setAlpha(std::get<double>(value));
    } else if (change.property == "frame") {
        view->setFrame(std::get<Rect>(value));
    } else if (change.property == "bounds") {
        view->setBounds(std::get<Rect>(value));
    } else if (change.property == "center") {
        view->setCenter(std::get<Point>(value));
    } else if (change.property == "transform") {
        view->setTransform(std::get<AffineTransform>(value));
    } else if (change.property == "backgroundColor") {
        view->setBackgroundColor(std::get<std::optional<Color>>(value));
    }
}
} // namespace

std::shared_ptr<TransitionContext> TransitionContext::create(Setup setup, std::function<void(bool)> onEnd) {
    return make<TransitionContext>(std::move(setup), std::move(onEnd));
}

TransitionContext::TransitionContext(Setup setup, std::function<void(bool)> onEnd)
    : setup_(std::move(setup))
    , weakFrom_(setup_.from)
    , weakTo_(setup_.to)
    , container_(setup_.container)
    , onEnd_(std::move(onEnd)) {
    // The controllers and the container stay reachable through the weak links only: the one who
    // runs the transition keeps them, and a context kept by an animator must not keep screens alive.
    setup_.from.reset();
    setup_.to.reset();
    setup_.container.reset();
}

std::shared_ptr<ViewController> TransitionContext::viewController(TransitionKey key) const {
    return key == TransitionKey::from ? weakFrom_.lock() : weakTo_.lock();
}

std::shared_ptr<View> TransitionContext::view(TransitionKey key) const {
    const auto controller = viewController(key);
    return controller ? controller->view() : nullptr;
}

Rect TransitionContext::initialFrame(const std::shared_ptr<ViewController>& controller) const {
    // A null controller or one outside this transition gets an empty Rect.
    if (controller && controller == weakFrom_.lock()) {
        return setup_.fromInitialFrame;
    }
    if (controller && controller == weakTo_.lock()) {
        return setup_.toInitialFrame;
    }
    return {};
}

Rect TransitionContext::finalFrame(const std::shared_ptr<ViewController>& controller) const {
    if (controller && controller == weakFrom_.lock()) {
        return setup_.fromFinalFrame;
    }
    if (controller && controller == weakTo_.lock()) {
        return setup_.toFinalFrame;
    }
    return {};
}

void TransitionContext::updateInteractiveTransition(double percentComplete) {
    if (setup_.interactive && !interactionEnded_) {
        // Values are clamped to the range 0 to 1, so 1.3 becomes 1 and -0.2 becomes 0. Updates are
        // ignored when the transition is not interactive or the interaction has ended.
        percent_ = std::clamp(percentComplete, 0.0, 1.0);
    }
}

void TransitionContext::finishInteractiveTransition() {
    if (!setup_.interactive || interactionEnded_) {
        return;
    }
    interactionEnded_ = true;
    percent_ = 1;
    // Still waits for the animator's report before ending.
    endIfReady();
}

void TransitionContext::cancelInteractiveTransition() {
    if (!setup_.interactive || interactionEnded_) {
        return;
    }
    interactionEnded_ = true;
    cancelled_ = true;
    // The restore animation runs for the same share of the duration already covered, so at half of
    // a 0.3 second transition it lasts 0.15 seconds.
    restoreChangedProperties();
    endIfReady();
}

void TransitionContext::completeTransition(bool didComplete) {
    // Only the first report counts.
    if (ended_ || animatorReported_) {
        return;
    }
    animatorReported_ = true;
    animatorResult_ = didComplete;
    endIfReady();
}

void TransitionContext::start(const std::shared_ptr<AnimatedTransitioning>& animator) {
    if (started_) {
        return;
    }
    started_ = true;
    animator_ = animator;
    const auto self = sharedAs<TransitionContext>();
    // Without an animator, or with a negative duration, the duration is 0.
    duration_ = animator ? std::max(0.0, animator->transitionDuration(self)) : 0;
    startTime_ = dispatch::main().now();
    // The count taken here lets startedSince return only the animations started by the alongside
    // blocks and the animator below.
    const auto mark = Animator::shared().startedCount();
    // startTime_ is already set, so queued blocks animate over the full duration.
    runAlongside(std::move(pendingAlongside_));
    pendingAlongside_.clear();
    if (animator) {
        animator->animateTransition(self);
    }
    // Keep what the transition animated, so that a cancelled interaction can put it back.
    for (const auto& animation : Animator::shared().startedSince(mark)) {
        keepChanges(*animation);
    }
}

void TransitionContext::startWithoutAnimation() {
    if (started_) {
        return;
    }
    started_ = true;
    auto blocks = std::move(pendingAlongside_);
    pendingAlongside_.clear();
    // Changes made here are not recorded, so a cancel has nothing to put back.
    View::performWithoutAnimation([&] {
        for (const auto& block : blocks) {
            block(*this);
        }
    });
}

bool TransitionContext::addAlongside(Block animation, Block completion) {
    // After the end the completion is not stored either.
    if (ended_) {
        return false;
    }
    if (completion) {
        completions_.push_back(std::move(completion));
    }
    if (!animation) {
        return true;
    }
    if (!started_) {
        pendingAlongside_.push_back(std::move(animation));
    } else if (!setup_.animated) {
        // A transition that is not animated runs late blocks immediately, without animation.
        View::performWithoutAnimation([&] { animation(*this); });
    } else {
        runAlongside({std::move(animation)});
    }
    return true;
}

void TransitionContext::runAlongside(std::vector<Block> blocks) {
    if (blocks.empty()) {
        return;
    }
    // The block animates over the time remaining; started at 10.0 with a duration of 0.4, a block
    // added at 10.1 runs for 0.3 seconds, and one added after the end runs for 0.
    const double left = std::max(0.0, startTime_ + duration_ - dispatch::main().now());
    const auto animation = View::animate(left, [&] {
        for (const auto& block : blocks) {
            block(*this);
        }
    });
    keepChanges(*animation);
}

// The changes only: an animation's completion may hold this context, which must not hold it back.
void TransitionContext::keepChanges(const Animation& animation) {
    changes_.insert(changes_.end(), animation.changes().begin(), animation.changes().end());
}

void TransitionContext::finishNow() {
    if (ended_) {
        return;
    }
    // An animator that has not reported yet counts as completed. A cancel already marked still
    // ends as not completed.
    if (!animatorReported_) {
        animatorReported_ = true;
        animatorResult_ = true;
    }
    interactionEnded_ = true;
    restoreDone_ = true;
    endIfReady();
}

void TransitionContext::restoreChangedProperties() {
    if (changes_.empty()) {
        restoreDone_ = true;
        return;
    }
    std::weak_ptr<TransitionContext> weak = sharedAs<TransitionContext>();
    View::animate(
        duration_ * percent_,
        [&] {
            // Applied newest first, so when a property changed twice the value from before the
            // first change is the one that stays.
            for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
                restore(*change);
            }
        },
        [weak](bool) {
            if (auto self = weak.lock()) {
                self->restoreDone_ = true;
                self->endIfReady();
            }
        });
}

void TransitionContext::endIfReady() {
    if (ended_ || !animatorReported_) {
        return;
    }
    if (setup_.interactive && !interactionEnded_) {
        return;
    }
    if (cancelled_ && !restoreDone_) {
        return;
    }
    // Set before any callback runs, so calls made from the callbacks that would end the transition
    // return early.
    ended_ = true;
    const bool completed = !cancelled_ && animatorResult_;
    // Held alive because a completion or onEnd may release the last other reference to this
    // context.
    const auto keep = sharedAs<TransitionContext>();
    auto completions = std::move(completions_);
    completions_.clear();
    for (const auto& completion : completions) {
        completion(*this);
    }
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) {
        onEnd(completed);
    }
    if (auto animator = std::move(animator_)) {
        animator->animationEnded(completed);
    }
    changes_.clear();
}

} // namespace ui::inline quelvarin_platform
