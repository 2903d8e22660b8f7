/*
 * Makes windows the roots of view trees and defers controller display to hooks stored once for all
 * windows. Replacing the root controller detaches the old one, then attaches the new one through
 * those hooks. Key status and visibility are delegated to the shared application's window list.
 * Hit testing is blocked entirely while a system prompt is up.
 */
#include "ui/app/Window.h"

#include "ui/app/Application.h"
#include "ui/app/Screen.h"

namespace ui::inline quelvarin_platform {

namespace {
// Installed once by the controllers family; never reset, like the code that installs it.
Window::RootViewControllerHooks& hooks() {
    // A function-local static, so every window shares the one installed pair.
    static Window::RootViewControllerHooks installed;
    return installed;
}
} // namespace

void Window::setRootViewControllerHooks(RootViewControllerHooks newHooks) {
    hooks() = std::move(newHooks);
}

Window::Window()
    : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame)
    : View(frame) {}

Window::~Window() = default;

// The window is its own window; this returns itself through `weak_from_this`, casting away const.
std::shared_ptr<Window> Window::window() const {
    // Empty while the window is still being constructed.
    return std::static_pointer_cast<Window>(
        std::const_pointer_cast<foundation::Object>(weak_from_this().lock()));
}

std::shared_ptr<View> Window::hitTest(Point point) {
    // The whole tree rejects touches while any prompt is open.
    if (Application::shared().isShowingSystemPrompt()) {
        return nullptr;
    }
    return View::hitTest(point);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    // Setting the current controller again sends no detach or attach.
    if (controller == rootViewController_) {
        return;
    }
    // Holds the window alive while the hooks run, in case detaching drops its last outside owner.
    const auto keep = sharedAs<Window>();
    // `rootViewController_` is empty while the old controller is being detached; the hook gets
    // that controller as its argument.
    auto previous = std::move(rootViewController_);
    if (previous && hooks().detach) {
        hooks().detach(*this, previous);
    }
    rootViewController_ = std::move(controller);
    if (rootViewController_ && hooks().attach) {
        hooks().attach(*this, rootViewController_);
    }
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    // `addWindow` ignores duplicates, so repeated calls add the window once.
    Application::shared().addWindow(sharedAs<Window>());
    makeKey();
}

void Window::makeKey() {
    Application::shared().setKeyWindow(sharedAs<Window>());
}

bool Window::isKeyWindow() const {
    // Compares addresses: false when another window is key or this one has been removed.
    return Application::shared().keyWindow().get() == this;
}

Screen& Window::screen() const {
    return Screen::main();
}

} // namespace ui::inline quelvarin_platform
