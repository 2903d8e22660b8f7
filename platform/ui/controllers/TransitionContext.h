#pragma once

#include "foundation/Object.h"
#include "ui/animation/Animation.h"
#include "ui/controllers/ContextTransitioning.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

class AnimatedTransitioning;

/// The context of one push, pop, tab switch, presentation or dismissal. It starts the animator
/// together with the animations queued alongside, and ends the transition once the animator
/// reports. An interactive transition also waits for the interaction: `finish` lets it end when its
/// animations end; `cancel` animates every property the transition changed back to where it was
/// and ends it as not completed.
///
/// Lifetime: whoever runs the transition owns its context (through the coordinator); animations
/// and interaction controllers reach it weakly, so a transition left running dies with its owner.
class TransitionContext : public foundation::Object, public ContextTransitioning {
    FOUNDATION_OBJECT(TransitionContext)
public:
    using Block = std::function<void(ContextTransitioning&)>;
    struct Setup {
        std::shared_ptr<ViewController> from;
        std::shared_ptr<ViewController> to;
        std::shared_ptr<View> container;
        bool animated = false;
        bool interactive = false;
        ModalPresentationStyle style = ModalPresentationStyle::fullScreen;
        Rect fromInitialFrame;
        Rect fromFinalFrame;
        Rect toInitialFrame;
        Rect toFinalFrame;
    };
    /// `onEnd` runs once, with whether the transition took place.
    static std::shared_ptr<TransitionContext> create(Setup setup, std::function<void(bool)> onEnd);

    std::shared_ptr<ViewController> viewController(TransitionKey key) const override;
    std::shared_ptr<View> view(TransitionKey key) const override;
    std::shared_ptr<View> containerView() const override { return container_.lock(); }
    Rect initialFrame(const std::shared_ptr<ViewController>& controller) const override;
    Rect finalFrame(const std::shared_ptr<ViewController>& controller) const override;
    bool isAnimated() const override { return setup_.animated; }
    bool isInteractive() const override { return setup_.interactive; }
    ModalPresentationStyle presentationStyle() const override { return setup_.style; }
    bool transitionWasCancelled() const override { return cancelled_; }
    void updateInteractiveTransition(double percentComplete) override;
    void finishInteractiveTransition() override;
    void cancelInteractiveTransition() override;
    void completeTransition(bool didComplete) override;

    /// Runs the queued alongside animations and the animator's, over the animator's duration.
    void start(const std::shared_ptr<AnimatedTransitioning>& animator);
    /// Runs the queued alongside blocks without animation (the caller places the views and
    /// completes).
    void startWithoutAnimation();
    /// Queues `animation` to run with the transition (at once, over the time left, once started)
    /// and `completion` after the end; false once the transition has ended.
    bool addAlongside(Block animation, Block completion);
    /// Ends the transition at once, as if its animator and interaction had finished (its owner is
    /// giving it up); the views stay where the animations put them.
    void finishNow();
    /// Seconds the animator takes (0 before start or without animation).
    double duration() const { return duration_; }
    double percentComplete() const { return percent_; }
    bool hasEnded() const { return ended_; }

private:
    TransitionContext(Setup setup, std::function<void(bool)> onEnd);
    void runAlongside(std::vector<Block> blocks);
    void keepChanges(const Animation& animation);
    void restoreChangedProperties();
    void endIfReady();

    Setup setup_;
    std::weak_ptr<ViewController> weakFrom_;
    std::weak_ptr<ViewController> weakTo_;
    std::weak_ptr<View> container_;
    std::function<void(bool)> onEnd_;
    std::shared_ptr<AnimatedTransitioning> animator_;
    std::vector<Block> pendingAlongside_;
    std::vector<Block> completions_;
    /// What the transition's animations changed, so that a cancelled interaction can put it back.
    std::vector<Animation::Change> changes_;
    double startTime_ = 0;
    double duration_ = 0;
    double percent_ = 0;
    bool started_ = false;
    bool animatorReported_ = false;
    bool animatorResult_ = false;
    bool interactionEnded_ = false;
    bool cancelled_ = false;
    bool restoreDone_ = false;
    bool ended_ = false;
};

} // namespace ui::inline quelvarin_platform
