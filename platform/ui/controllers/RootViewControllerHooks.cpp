/*
 * Registers with `Window` the functions run when a root view controller is attached or detached.
 * `attach` fills the window with the controller's view, behind the window's other subviews, inside
 * a non-animated appearance transition. `detach` first dismisses everything the controller
 * presents, at once, and then removes its view inside a non-animated disappearance transition.
 */
#include "ui/controllers/RootViewControllerHooks.h"

#include "ui/app/Window.h"
#include "ui/controllers/ModalTransition.h"
#include "ui/controllers/ViewController.h"

namespace ui::inline quelvarin_platform {

namespace {
void attach(Window& window, const std::shared_ptr<ViewController>& controller) {
    const auto view = controller->view();
    view->setFrame(window.bounds());
    view->setAutoresizingMask(flexibleSize);
    controller->beginAppearanceTransition(true, false);
    // Index 0 puts the root view behind anything else in the window.
    window.insertSubview(view, 0);
    controller->endAppearanceTransition();
}

void detach(Window&, const std::shared_ptr<ViewController>& controller) {
    // Presentations are dismissed before the root view leaves, so none is left on screen without
    // its presenter.
    ModalTransition::dismissAllImmediately(controller);
    controller->beginAppearanceTransition(false, false);
    if (const auto view = controller->viewIfLoaded()) {
        view->removeFromSuperview();
    }
    controller->endAppearanceTransition();
}
} // namespace

void installRootViewControllerHooks() {
    // A function-local static is initialised only once, so calling this more than once registers
    // the hooks only once.
    static const bool installed = (Window::setRootViewControllerHooks({attach, detach}), true);
    (void)installed;
}

} // namespace ui::inline quelvarin_platform
