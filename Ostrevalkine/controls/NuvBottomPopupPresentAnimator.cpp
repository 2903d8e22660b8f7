/*
 * Animates a sheet's presentation. The to-view is added to the container, placed just below the
 * main screen at the final frame's size, and animated into the context's final frame. The duration
 * comes from the weakly held owner, or kDefaultPresentDuration once the owner is gone.
 */
#include "Ostrevalkine/controls/NuvBottomPopupPresentAnimator.h"

#include "Ostrevalkine/controls/NuvBottomPopupAttributesDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupConstants.h"
#include "ui/app/Screen.h"
#include "ui/controllers/ContextTransitioning.h"
#include "ui/view/View.h"

namespace ostrevalkine {

double NuvBottomPopupPresentAnimator::transitionDuration(const std::shared_ptr<ui::ContextTransitioning>&) {
    const auto owner = attributesOwner_.lock();
    return owner ? owner->NuvPopupPresentDuration() : NuvBottomPopupConstants::kDefaultPresentDuration;
}

void NuvBottomPopupPresentAnimator::animateTransition(
    const std::shared_ptr<ui::ContextTransitioning>& context) {
    const auto sheet = context->viewController(ui::TransitionKey::to);
    const auto view = context->view(ui::TransitionKey::to);
    const auto container = context->containerView();
    if (!sheet || !view || !container) {
        // Nothing to slide in: the presentation is undone rather than left hanging.
        context->completeTransition(false);
        return;
    }
    // The view must be in the container before it is framed and animated.
    container->addSubview(view);
    const auto finalFrame = context->finalFrame(sheet);
    // With a final frame of 0, 435, 375, 377 on an 812-point screen, the sheet starts at y 812 and
    // rises 377 points.
    view->setFrame({0, ui::Screen::main().bounds().height(), finalFrame.width(), finalFrame.height()});
    ui::View::animate(
        transitionDuration(context), [&] { view->setFrame(finalFrame); },
        [context](bool) { context->completeTransition(true); });
}

} // namespace ostrevalkine
