/*
 * Runs a modal alert whose `AlertView` is built lazily in `loadView`. The message and actions live
 * on the controller and are pushed into the view by `refresh`: on changes, on loading and before
 * appearing. Taps come back through a weak callback to `actionTapped`, which lets only the first
 * enabled tap through and dismisses before running the handler.
 */
#include "ui/controllers/AlertController.h"

#include "ui/app/Screen.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertView.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<AlertController> AlertController::create(std::optional<std::string> title,
                                                         std::optional<std::string> message, Style style) {
    // The title goes through the base controller's setter, since the constructor takes only the
    // message and style.
    auto alert = make<AlertController>(std::move(message), style);
    alert->setTitle(std::move(title));
    return alert;
}

AlertController::AlertController(std::optional<std::string> message, Style style)
    : message_(std::move(message))
    , style_(style) {
    // Presenting over full screen keeps the presenter on screen below the alert.
    setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::crossDissolve);
}

void AlertController::setMessage(std::optional<std::string> message) {
    message_ = std::move(message);
    refresh();
}

void AlertController::addAction(const std::shared_ptr<AlertAction>& action) {
    // Null actions are ignored.
    if (!action) {
        return;
    }
    actions_.push_back(action);
    refresh();
}

std::shared_ptr<AlertView> AlertController::alertView() {
    return std::dynamic_pointer_cast<AlertView>(view());
}

void AlertController::loadView() {
    auto view = make<AlertView>(Screen::main().bounds());
    view->setAutoresizingMask(flexibleSize);
    // A weak capture, so the view's callback does not keep the controller alive.
    view->onAction = [weak = weakAs<AlertController>()](const std::shared_ptr<AlertAction>& action) {
        if (const auto self = weak.lock()) {
            self->actionTapped(action);
        }
    };
    setView(view);
    refresh();
}

void AlertController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    refresh();
}

void AlertController::refresh() {
    // Before the view loads nothing is configured; for example, actions added before presenting
    // are applied later by `loadView`.
    if (const auto view = std::dynamic_pointer_cast<AlertView>(viewIfLoaded())) {
        view->configure(title(), message_, actions_);
    }
}

void AlertController::actionTapped(const std::shared_ptr<AlertAction>& action) {
    // Disabled actions and every tap after the first are ignored.
    if (actionTaken_ || !action->isEnabled()) {
        return;
    }
    // The flag is set before dismissing, so a tap during the dismiss animation is ignored.
    // Capturing `self` keeps the controller alive until the completion runs.
    actionTaken_ = true;
    // The handler runs once the alert is gone, so that it can present or dismiss from the screen
    // below as if the alert had never been there.
    dismiss(true, [self = sharedAs<AlertController>(), action] { action->runHandler(); });
}

} // namespace ui::inline quelvarin_platform
