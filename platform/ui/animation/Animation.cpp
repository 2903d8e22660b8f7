/*
 * Records animation blocks instead of interpolating between values. The Animator runs each block
 * at once, views' setters report through recordChange into the Animation on top of stack_, and run
 * then schedules that animation's completion on the main queue for after delay + duration. finish
 * is the single end point: the timer calls it with true and cancellation paths with false, and it
 * runs the completion at most once. recent_ is capped at recentLimit and serves lastAnimation and
 * startedSince. running_ is pruned of ended animations on each run and serves cancellation by
 * view.
 */
#include "ui/animation/Animation.h"

#include "foundation/Shared.h"
#include "ui/view/View.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

const Animation::Change* Animation::change(const View& view, const std::string& property) const {
    for (const auto& change : changes_) {
        // Matching is by raw identity, so it also works for a view that was never shared.
        if (change.identity == &view && change.property == property) {
            return &change;
        }
    }
    return nullptr;
}

bool Animation::involves(const View& view) const {
    // A transition counts for the whole subtree of its view, not only for the views it changed.
    if (auto target = transitionView_.lock(); target && target->isDescendant(view)) {
        return true;
    }
    return std::any_of(changes_.begin(), changes_.end(), [&view](const Change& change) {
        // A change whose view has expired, or was recorded before the view was shared, never
        // matches here; cancelAnimationsOf finds those by identity.
        auto changed = change.view.lock();
        return changed && changed->isDescendant(view);
    });
}

void Animation::cancel() {
    finish(false, true);
}

void Animation::finish(bool finished, bool deferCompletion) {
    // This guard makes a second finish, such as a cancel after the timer has already completed the
    // animation, do nothing.
    if (!running_) {
        return;
    }
    running_ = false;
    finished_ = finished;
    dispatch::main().cancel(task_);
    // The completion is taken out before it runs, so a completion that starts or cancels
    // animations finds this one already ended.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (!completion) {
        return;
    }
    if (deferCompletion) {
        // Cancellation happens inside other work (a removal, a destructor): report on the next turn.
        dispatch::main().async([completion = std::move(completion), finished] { completion(finished); });
    } else {
        completion(finished);
    }
}

Animator& Animator::shared() {
    return foundation::sharedInstance<Animator>();
}

std::shared_ptr<Animation> Animator::run(const Parameters& parameters,
                                         const std::function<void()>& animations,
                                         std::function<void(bool)> completion) {
    auto animation = make<Animation>();
    animation->kind_ = parameters.kind;
    // A negative duration or delay is clamped to zero.
    animation->duration_ = std::max(0.0, parameters.duration);
    animation->delay_ = std::max(0.0, parameters.delay);
    animation->options_ = parameters.options;
    animation->damping_ = parameters.damping;
    animation->velocity_ = parameters.velocity;
    animation->transitionView_ = parameters.transitionView;
    animation->completion_ = std::move(completion);
    animation->running_ = true;
    // The animation is pushed before the block and popped after it, so a nested run records into
    // its own animation and the outer one is on top again afterwards.
    stack_.push_back(animation);
    if (animations) {
        animations();
    }
    stack_.pop_back();
    ++started_;
    recent_.push_back(animation);
    // With a cap of 256, the 257th start drops the oldest entry.
    if (recent_.size() > recentLimit) {
        recent_.pop_front();
    }
    // Pruning on each run keeps running_ from growing with animations that have ended.
    std::erase_if(running_, [](const auto& earlier) { return !earlier->isRunning(); });
    running_.push_back(animation);

    // A block that changed nothing (and no transition) has nothing to wait for: it completes on
    // the next turn, as the platform does.
    const bool hasWork = !animation->changes_.empty() || parameters.transitionView.lock();
    // Example: delay 0.2 and duration 0.3 with one change completes at now + 0.5; with no change
    // and no transition, it completes on the next turn.
    const double wait = hasWork ? animation->delay_ + animation->duration_ : 0;
    animation->endTime_ = dispatch::main().now() + wait;
    std::weak_ptr<Animation> weak = animation;
    // The task holds only a weak reference, so it does not keep the animation alive; if the
    // animation is gone, the task does nothing.
    const auto complete = [weak] {
        if (auto running = weak.lock()) {
            running->finish(true, false);
        }
    };
    animation->task_ =
        hasWork ? dispatch::main().asyncAfter(wait, complete) : dispatch::main().async(complete);
    return animation;
}

std::vector<std::shared_ptr<Animation>> Animator::startedSince(std::uint64_t mark) const {
    // Example: started_ 300 and mark 40 give 260, capped at a recent_ size of 256. A mark above
    // started_ gives 0.
    const auto count = std::min<std::uint64_t>(started_ - std::min(mark, started_), recent_.size());
    return {recent_.end() - static_cast<std::ptrdiff_t>(count), recent_.end()};
}

std::vector<std::shared_ptr<Animation>> Animator::running() const {
    std::vector<std::shared_ptr<Animation>> result;
    std::copy_if(running_.begin(), running_.end(), std::back_inserter(result),
                 [](const auto& animation) { return animation->isRunning(); });
    return result;
}

std::shared_ptr<Animation> Animator::lastAnimation(const View& view, const std::string& property) const {
    // The search goes newest first. An empty property matches any change of the view or a
    // transition made on it.
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
        const auto& changes = (*it)->changes();
        const bool matches =
            std::any_of(changes.begin(), changes.end(), [&](const Animation::Change& change) {
                return change.identity == &view && (property.empty() || change.property == property);
            });
        if (matches || (property.empty() && (*it)->transitionView().get() == &view)) {
            return *it;
        }
    }
    return nullptr;
}

void Animator::cancelAnimations(const View& view) {
    // The loop works on the snapshot that running() returns, and finish defers each completion, so
    // no completion runs while the loop is going.
    for (const auto& animation : running()) {
        if (animation->involves(view)) {
            animation->finish(false, true);
        }
    }
}

// Only the pointer is compared, since the view may be mid-destruction; transitions on it are not
// looked at.
void Animator::cancelAnimationsOf(const View* view) {
    for (const auto& animation : running()) {
        const auto& changes = animation->changes();
        if (std::any_of(changes.begin(), changes.end(),
                        [view](const Animation::Change& change) { return change.identity == view; })) {
            animation->finish(false, true);
        }
    }
}

void Animator::recordChange(View& view, const std::string& property, Animation::Value from,
                            Animation::Value to) {
    // Outside a block, setters change values without any record.
    if (stack_.empty()) {
        return;
    }
    auto& changes = stack_.back()->changes_;
    // Several sets of one property in one block animate from the first value to the last.
    for (auto& change : changes) {
        if (change.identity == &view && change.property == property) {
            change.to = std::move(to);
            return;
        }
    }
    // weak_from_this: a view may be changed inside its own constructor, before it is shared.
    std::weak_ptr<View> weak;
    if (auto shared = view.weak_from_this().lock()) {
        weak = std::static_pointer_cast<View>(shared);
    }
    // If the view was not yet shared, the weak pointer stays empty and only the identity is
    // recorded.
    changes.push_back({weak, &view, property, std::move(from), std::move(to)});
}

void Animator::performWithoutAnimation(const std::function<void()>& body) {
    auto saved = std::move(stack_);
    // clear leaves the moved-from stack empty, so setters inside body record nothing until the
    // saved stack is restored.
    stack_.clear();
    body();
    stack_ = std::move(saved);
}

} // namespace ui::inline quelvarin_platform
