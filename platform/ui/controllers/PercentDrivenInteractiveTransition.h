#pragma once

#include "foundation/Object.h"
#include "ui/controllers/InteractiveTransitioning.h"

#include <memory>

namespace ui::inline quelvarin_platform {

/// An interaction controller moved by a gesture: `update` reports progress, `finish` lets the
/// transition end, `cancel` puts the views back and ends it as not completed (a cancelled
/// dismissal leaves the presented controller in place).
class PercentDrivenInteractiveTransition : public foundation::Object, public InteractiveTransitioning {
    FOUNDATION_OBJECT(PercentDrivenInteractiveTransition)
public:
    void startInteractiveTransition(const std::shared_ptr<ContextTransitioning>& context) override;
    /// Progress from 0 to 1; ignored when no transition runs.
    void update(double percentComplete);
    void finish();
    void cancel();
    double percentComplete() const { return percent_; }
    /// True between the start of a transition and its finish or cancel.
    bool isDriving() const { return !context_.expired(); }

protected:
    PercentDrivenInteractiveTransition() = default;

private:
    /// Weak: the transition belongs to whoever runs it (a sheet that keeps its interaction
    /// controller would otherwise keep its own dismissal, and so itself, alive).
    std::weak_ptr<ContextTransitioning> context_;
    double percent_ = 0;
};

} // namespace ui::inline quelvarin_platform
