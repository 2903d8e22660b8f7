#pragma once

#include "foundation/Object.h"
#include "ui/controllers/AnimatedTransitioning.h"

#include <memory>

namespace ostrevalkine {

class NuvBottomPopupAttributesDelegate;

/// Slides the sheet down until its top edge meets the bottom of the main screen.
class NuvBottomPopupDismissAnimator : public foundation::Object, public ui::AnimatedTransitioning {
    FOUNDATION_OBJECT(NuvBottomPopupDismissAnimator)
public:
    /// The owner's `NuvPopupDismissDuration`.
    double transitionDuration(const std::shared_ptr<ui::ContextTransitioning>& context) override;
    /// Reports the transition as completed unless an interaction cancelled it.
    void animateTransition(const std::shared_ptr<ui::ContextTransitioning>& context) override;

protected:
    explicit NuvBottomPopupDismissAnimator(
        const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributesOwner)
        : attributesOwner_(attributesOwner) {}

private:
    std::weak_ptr<NuvBottomPopupAttributesDelegate> attributesOwner_;
};

} // namespace ostrevalkine
