#pragma once

#include "ui/view/View.h"

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {

class Screen;
class ViewController;

/// The root of a view tree on screen. It owns its root view controller and tracks the one first
/// responder of its tree. The application owns the windows it shows.
class Window : public View {
    FOUNDATION_OBJECT(Window)
public:
    /// How a window shows a root view controller. The controllers family installs these before
    /// the first controller exists; without them the window only keeps the reference.
    struct RootViewControllerHooks {
        /// Puts the controller's view into the window (and sends appearance callbacks).
        std::function<void(Window&, const std::shared_ptr<ViewController>&)> attach;
        /// Takes it out again when another root replaces it or the window goes away.
        std::function<void(Window&, const std::shared_ptr<ViewController>&)> detach;
    };
    static void setRootViewControllerHooks(RootViewControllerHooks hooks);

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    /// Replaces the root controller: the old one is detached, the new one attached.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    /// Shows the window, adds it to the application's windows and makes it key.
    void makeKeyAndVisible();
    void makeKey();
    bool isKeyWindow() const;
    Screen& screen() const;
    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level) { windowLevel_ = level; }

    /// The view that has keyboard focus in this window, if any.
    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
    /// Records the focus holder (views call this from become/resignFirstResponder).
    void setFirstResponder(const std::shared_ptr<View>& responder) { firstResponder_ = responder; }

    std::shared_ptr<Window> window() const override;
    /// Nothing while a system prompt covers the windows; otherwise the view under `point`.
    std::shared_ptr<View> hitTest(Point point) override;

    ~Window() override;

protected:
    Window();
    explicit Window(const Rect& frame);

private:
    std::shared_ptr<ViewController> rootViewController_;
    std::weak_ptr<View> firstResponder_;
    double windowLevel_ = 0;
};

} // namespace ui::inline quelvarin_platform
