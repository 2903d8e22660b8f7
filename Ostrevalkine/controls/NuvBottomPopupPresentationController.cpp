/*
 * Presentation controller for the sheet. The constructor reads the height once, and didCreate
 * builds a full-screen dimming view that starts transparent and carries tap and swipe recognisers.
 * The transition hooks put the dimming view behind the sheet and fade it to the attribute alpha,
 * or back to clear. Layout keeps the sheet in the bottom popupHeight points of the main screen.
 * Attributes are held weakly and asked again at each use.
 */
#include "Ostrevalkine/controls/NuvBottomPopupPresentationController.h"

#include "Ostrevalkine/controls/NuvBottomPopupAttributesDelegate.h"
#include "ui/app/Screen.h"
#include "ui/controllers/TransitionCoordinator.h"
#include "ui/controllers/ViewController.h"
#include "ui/gestures/SwipeGestureRecognizer.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/View.h"

namespace ostrevalkine {

NuvBottomPopupPresentationController::NuvBottomPopupPresentationController(
    const std::shared_ptr<ui::ViewController>& presented,
    const std::shared_ptr<ui::ViewController>& presenting,
    const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributes)
    : ui::PresentationController(presented, presenting)
    , popupHeight_(attributes ? attributes->NuvPopupHeight() : 0)
    , attributesDelegate_(attributes) {}

void NuvBottomPopupPresentationController::didCreate() {
    ui::PresentationController::didCreate();
    const auto screen = ui::Screen::main().bounds();
    // Sized to the main screen when it is made, with alpha 0, so that presentation can fade it in.
    dimmingView_ = ui::make<ui::View>(ui::Rect{0, 0, screen.width(), screen.height()});
    dimmingView_->setBackgroundColor(ui::Color::black().withAlphaComponent(0));

    const auto weak = weakAs<NuvBottomPopupPresentationController>();
    // self is captured weakly so the recognisers, owned by the dimming view, do not keep this
    // controller alive.
    const auto tap = ui::make<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
        if (const auto self = weak.lock()) {
            self->handleTap(recognizer);
        }
    });
    const auto swipe = ui::make<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
        if (const auto self = weak.lock()) {
            self->handleSwipe(recognizer);
        }
    });
    // One recogniser reacts to swipes both up and down.
    swipe->setDirection(ui::SwipeDirection::up | ui::SwipeDirection::down);
    dimmingView_->setUserInteractionEnabled(true);
    dimmingView_->addGestureRecognizer(tap);
    dimmingView_->addGestureRecognizer(swipe);
}

ui::Rect NuvBottomPopupPresentationController::frameOfPresentedViewInContainerView() const {
    // The main screen, not the container: the sheet sits on the device's bottom edge.
    const auto screen = ui::Screen::main().bounds();
    // On an 812-point screen with a height of 377, the sheet's frame starts at y 435.
    return {0, screen.height() - popupHeight_, screen.width(), popupHeight_};
}

void NuvBottomPopupPresentationController::presentationTransitionWillBegin() {
    if (const auto container = containerView()) {
        // Index 0 places the dimming view beneath every other container subview, including the
        // sheet.
        container->insertSubview(dimmingView_, 0);
    }
    const auto attributes = attributesDelegate_.lock();
    // If the attributes are gone, the alpha is 0, so nothing darkens.
    dim(attributes ? attributes->NuvPopupDimmingViewAlpha() : 0);
}

void NuvBottomPopupPresentationController::dismissalTransitionWillBegin() {
    dim(0);
}

void NuvBottomPopupPresentationController::containerViewWillLayoutSubviews() {
    // The frame is applied again on each layout pass, so a height changed through setPopupHeight
    // takes effect.
    if (const auto view = presentedView()) {
        view->setFrame(frameOfPresentedViewInContainerView());
    }
}

void NuvBottomPopupPresentationController::handleTap(ui::GestureRecognizer&) {
    dismissIfAllowed();
}

void NuvBottomPopupPresentationController::handleSwipe(ui::GestureRecognizer&) {
    dismissIfAllowed();
}

void NuvBottomPopupPresentationController::dim(double alpha) {
    const auto color = ui::Color::black().withAlphaComponent(alpha);
    const auto presented = presentedViewController();
    const auto coordinator = presented ? presented->transitionCoordinator() : nullptr;
    // Outside a transition, the colour changes at once, without animation.
    if (!coordinator) {
        dimmingView_->setBackgroundColor(color);
        return;
    }
    coordinator->animate(
        [view = dimmingView_, color](ui::ContextTransitioning&) { view->setBackgroundColor(color); });
}

void NuvBottomPopupPresentationController::dismissIfAllowed() {
    const auto attributes = attributesDelegate_.lock();
    const auto presented = presentedViewController();
    // Tap and swipe both lead here, and the permission is asked at each gesture.
    if (attributes && presented && attributes->NuvPopupShouldBeganDismiss()) {
        presented->dismiss(true);
    }
}

} // namespace ostrevalkine
