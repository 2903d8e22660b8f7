/*
 * The sheet's transitioning delegate, which ties the pieces together. Both animators are made once
 * and share the attributes, and a new presentation controller is made for each presentation. The
 * interaction controller exists only after attachPopupDelegate, when the attributes allow
 * interactive dismissal, and it is handed out only while the pan has set
 * isInteractiveDismissStarted_. The handler also hears the drag fraction and forwards it to the
 * popup delegate.
 */
#include "Ostrevalkine/controls/NuvBottomPopupTransitionHandler.h"

#include "Ostrevalkine/controls/NuvBottomPopupAttributesDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupDismissAnimator.h"
#include "Ostrevalkine/controls/NuvBottomPopupDismissInteractionController.h"
#include "Ostrevalkine/controls/NuvBottomPopupPresentAnimator.h"
#include "Ostrevalkine/controls/NuvBottomPopupPresentationController.h"
#include "ui/controllers/ViewController.h"

namespace ostrevalkine {

NuvBottomPopupTransitionHandler::NuvBottomPopupTransitionHandler(
    const std::shared_ptr<ui::ViewController>& popupViewController,
    const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributes)
    : presentAnimator_(foundation::make<NuvBottomPopupPresentAnimator>(attributes))
    , dismissAnimator_(foundation::make<NuvBottomPopupDismissAnimator>(attributes))
    , popupViewController_(popupViewController)
    , attributes_(attributes) {}

void NuvBottomPopupTransitionHandler::attachPopupDelegate(
    const std::shared_ptr<NuvBottomPopupDelegate>& delegate) {
    // The delegate is stored even when no interaction controller is made below.
    popupDelegate_ = delegate;
    const auto sheet = popupViewController_.lock();
    const auto attributes = attributes_.lock();
    if (!sheet || !attributes || !attributes->NuvPopupShouldDismissInteractivelty()) {
        return;
    }
    // Each call makes a new controller, and its didCreate adds another pan recogniser to the
    // sheet's view.
    interactionController_ = foundation::make<NuvBottomPopupDismissInteractionController>(sheet, attributes);
    // The handler listens to the fraction itself and forwards it in
    // dismissInteractionPercentChanged.
    interactionController_->setDelegate(sharedAs<NuvBottomPopupTransitionHandler>());
}

std::shared_ptr<ui::PresentationController>
NuvBottomPopupTransitionHandler::presentationController(const std::shared_ptr<ui::ViewController>& presented,
                                                        const std::shared_ptr<ui::ViewController>& presenting,
                                                        const std::shared_ptr<ui::ViewController>&) {
    // The controller is kept and replaced on each presentation. Null attributes give it a height
    // of 0.
    bottomPopupPresentationController_ =
        foundation::make<NuvBottomPopupPresentationController>(presented, presenting, attributes_.lock());
    return bottomPopupPresentationController_;
}

std::shared_ptr<ui::AnimatedTransitioning>
NuvBottomPopupTransitionHandler::animationControllerForPresented(const std::shared_ptr<ui::ViewController>&,
                                                                 const std::shared_ptr<ui::ViewController>&,
                                                                 const std::shared_ptr<ui::ViewController>&) {
    return presentAnimator_;
}

std::shared_ptr<ui::AnimatedTransitioning>
NuvBottomPopupTransitionHandler::animationControllerForDismissed(const std::shared_ptr<ui::ViewController>&) {
    return dismissAnimator_;
}

std::shared_ptr<ui::InteractiveTransitioning>
NuvBottomPopupTransitionHandler::interactionControllerForDismissal(
    const std::shared_ptr<ui::AnimatedTransitioning>&) {
    // Null makes a tap or swipe dismissal run with the dismiss animator alone.
    if (!isInteractiveDismissStarted_) {
        return nullptr;
    }
    return interactionController_;
}

void NuvBottomPopupTransitionHandler::dismissInteractionPercentChanged(double oldValue, double newValue) {
    // The values are forwarded unchanged.
    if (const auto delegate = popupDelegate_.lock()) {
        delegate->NuvBottomPopupDismissInteractionPercentChanged(oldValue, newValue);
    }
}

} // namespace ostrevalkine
