#pragma once

#include "foundation/Object.h"
#include "ui/controllers/ContextTransitioning.h"

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {

class TransitionContext;

/// Lets controllers take part in a running transition: their animations run alongside it, their
/// completions after it. Given out by `ViewController::transitionCoordinator` while it runs.
class TransitionCoordinator : public foundation::Object {
    FOUNDATION_OBJECT(TransitionCoordinator)
public:
    using Block = std::function<void(ContextTransitioning&)>;

    /// Runs `alongside` with the transition's animations (with the time left when they already
    /// run) and `completion` once it ends; false (nothing runs) when it has already ended.
    bool animate(Block alongside, Block completion = {});
    bool isAnimated() const;
    bool isInteractive() const;
    bool isCancelled() const;
    double transitionDuration() const;
    double percentComplete() const;
    std::shared_ptr<ViewController> viewController(TransitionKey key) const;
    std::shared_ptr<View> containerView() const;
    /// True once the transition has ended (its completions run after this turns true).
    bool hasEnded() const;

protected:
    explicit TransitionCoordinator(std::shared_ptr<TransitionContext> context)
        : context_(std::move(context)) {}

private:
    friend class ViewController;

    std::shared_ptr<TransitionContext> context_;
};

} // namespace ui::inline quelvarin_platform
