/*
 * Animates a sheet's dismissal. The duration comes from the weakly held attributes owner, falling
 * back to kDefaultDismissDuration once the owner is gone. animateTransition moves the from-view,
 * keeping its size, so that its top lands on the main screen's bottom edge.
 */
#include "Ostrevalkine/controls/NuvBottomPopupDismissAnimator.h"

#include "Ostrevalkine/controls/NuvBottomPopupAttributesDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupConstants.h"
#include "ui/app/Screen.h"
#include "ui/controllers/ContextTransitioning.h"
#include "ui/view/View.h"

namespace ostrevalkine {

double NuvBottomPopupDismissAnimator::transitionDuration(const std::shared_ptr<ui::ContextTransitioning>&) {
    const auto owner = attributesOwner_.lock();
    return owner ? owner->NuvPopupDismissDuration() : NuvBottomPopupConstants::kDefaultDismissDuration;
}

void NuvBottomPopupDismissAnimator::animateTransition(
    const std::shared_ptr<ui::ContextTransitioning>& context) {
    const auto view = context->view(ui::TransitionKey::from);
    // With no view to move, the context is completed at once, with the same cancel-aware result,
    // rather than left pending.
    if (!view) {
        context->completeTransition(!context->transitionWasCancelled());
        return;
    }
    const auto size = view->frame().size;
    // On an 812-point screen, a 375 by 377 sheet ends at y 812, just out of sight.
    const ui::Rect below{{0, ui::Screen::main().bounds().height()}, size};
    ui::View::animate(
        transitionDuration(context), [&] { view->setFrame(below); },
        [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
}

} // namespace ostrevalkine
