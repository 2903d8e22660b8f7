/*
 * Turns a pan on the sheet's view into an interactive dismissal. The constructor keeps the sheet's
 * transitioning delegate only if it is a NuvBottomPopupTransitionHandler, and didCreate installs
 * the pan recogniser. Each pan event is turned into a clamped fraction, reported through
 * setCurrentPercent, and then drives the transition: began flags the handler and calls dismiss,
 * changed updates, and any other state finishes or cancels.
 */
#include "Ostrevalkine/controls/NuvBottomPopupDismissInteractionController.h"

#include "Ostrevalkine/controls/BottomPopupDismissInteractionControllerDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupAttributesDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupTransitionHandler.h"
#include "ui/controllers/ViewController.h"
#include "ui/gestures/PanGestureRecognizer.h"
#include "ui/view/View.h"

#include <algorithm>

namespace ostrevalkine {

NuvBottomPopupDismissInteractionController::NuvBottomPopupDismissInteractionController(
    const std::shared_ptr<ui::ViewController>& presented,
    const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributes)
    : presented_(presented)
    , transitioningDelegate_(presented ? std::dynamic_pointer_cast<NuvBottomPopupTransitionHandler>(
                                             presented->transitioningDelegate())
                                       : nullptr)
    , attributesDelegate_(attributes) {}

void NuvBottomPopupDismissInteractionController::didCreate() {
    ui::PercentDrivenInteractiveTransition::didCreate();
    const auto presented = presented_.lock();
    if (!presented) {
        return;
    }
    const auto weak = weakAs<NuvBottomPopupDismissInteractionController>();
    // The recogniser captures this controller weakly, so the view holding the recogniser does not
    // keep it alive.
    presented->view()->addGestureRecognizer(
        ui::make<ui::PanGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
            if (const auto self = weak.lock()) {
                self->handlePanGesture(recognizer);
            }
        }));
}

void NuvBottomPopupDismissInteractionController::handlePanGesture(ui::GestureRecognizer& recognizer) {
    const auto presented = presented_.lock();
    const auto attributes = attributesDelegate_.lock();
    auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
    // This check runs on every pan event, not only on the first.
    if (!presented || !attributes || !pan || !attributes->NuvPopupShouldBeganDismiss()) {
        return;
    }
    const auto view = presented->view();
    const double height = view->frame().height();
    // A sheet without height has nothing to drag (and no fraction to divide out).
    const double fraction = height > 0 ? pan->translation(view).y / height : 0;
    // A downward drag gives a positive y. An upward drag is clamped to 0, and 188.5 points of a
    // 377-point sheet gives 0.5.
    setCurrentPercent(std::clamp(fraction, 0.0, 1.0));

    const auto handler = transitioningDelegate_.lock();
    switch (recognizer.state()) {
    case ui::GestureRecognizer::State::changed:
        // A zero fraction is not pushed into the transition.
        if (currentPercent_ != 0) {
            update(currentPercent_);
        }
        break;
    case ui::GestureRecognizer::State::began:
        if (handler) {
            // The flag must be set before dismiss, because interactionControllerForDismissal reads
            // it while dismiss runs.
            handler->setInteractiveDismissStarted(true);
        }
        presented->dismiss(true);
        break;
    default: {
        // Example: a release at 0.4 with a velocity of 1200 finishes. A release at exactly 0.5
        // with a velocity of 0 cancels, because both tests are strict.
        const double velocity = pan->velocity(view).y;
        if (handler) {
            // Clearing the flag on ending, cancelling or failing lets a later tap or swipe
            // dismissal run without interaction.
            handler->setInteractiveDismissStarted(false);
        }
        if (currentPercent_ > kMinPercentOfVisiblePartToCompleteAnimation || velocity > kSwipeDownThreshold) {
            finish();
        } else {
            cancel();
        }
        break;
    }
    }
}

void NuvBottomPopupDismissInteractionController::setCurrentPercent(double percent) {
    // The old value is kept before the overwrite, so the delegate gets both values, even when they
    // are equal.
    const double previous = currentPercent_;
    currentPercent_ = percent;
    if (const auto delegate = delegate_.lock()) {
        delegate->dismissInteractionPercentChanged(previous, percent);
    }
}

} // namespace ostrevalkine
