#pragma once

#include "foundation/Object.h"
#include "ui/controllers/AnimatedTransitioning.h"

#include <memory>

namespace ostrevalkine {

class NuvBottomPopupAttributesDelegate;

/// Slides the sheet up from just below the main screen to its final frame.
class NuvBottomPopupPresentAnimator : public foundation::Object, public ui::AnimatedTransitioning {
    FOUNDATION_OBJECT(NuvBottomPopupPresentAnimator)
public:
    /// The owner's `NuvPopupPresentDuration`.
    double transitionDuration(const std::shared_ptr<ui::ContextTransitioning>& context) override;
    void animateTransition(const std::shared_ptr<ui::ContextTransitioning>& context) override;

protected:
    explicit NuvBottomPopupPresentAnimator(
        const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributesOwner)
        : attributesOwner_(attributesOwner) {}

private:
    std::weak_ptr<NuvBottomPopupAttributesDelegate> attributesOwner_;
};

} // namespace ostrevalkine
