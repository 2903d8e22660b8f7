/*
 * Keeps a stack of view controllers as children and shows the top one's view in a content view
 * under a `NavigationBar`. Set, push, pop and pop-to each build a new list and pass it to
 * `changeStack`. `changeStack` replaces `stack_` at once and refreshes the bar. It then swaps
 * views directly when the view is unloaded or off screen; otherwise it runs a `TransitionContext`
 * with appearance callbacks, animated by `DefaultTransitionAnimator` or not animated. Controllers
 * dropped from the stack stop being children only after the swap ends, and only if they were not
 * put back in the meantime. The bar's back button calls `popViewController`.
 */
#include "ui/controllers/NavigationController.h"

#include "ui/app/Screen.h"
#include "ui/controllers/DefaultTransitionAnimator.h"
#include "ui/controllers/NavigationBar.h"
#include "ui/controllers/TransitionContext.h"
#include "ui/controllers/TransitionCoordinator.h"
#include "ui/view/View.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {
bool contains(const std::vector<std::shared_ptr<ViewController>>& list,
              const std::shared_ptr<ViewController>& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// A null root is dropped by `setViewControllers`, which leaves an empty stack.
std::shared_ptr<NavigationController>
NavigationController::create(const std::shared_ptr<ViewController>& root) {
    auto navigation = make<NavigationController>();
    navigation->setViewControllers({root}, false);
    return navigation;
}

// The content view fills the screen-sized root. The bar is added after it, so it overlays the
// content's top `NavigationBar::height` points. `barHidden_` is applied here so a
// `setNavigationBarHidden` call made before loading still takes effect.
void NavigationController::loadView() {
    const auto bounds = Screen::main().bounds();
    auto root = make<View>(bounds);
    root->setBackgroundColor(Color::systemBackground());
    contentView_ = make<View>(bounds);
    contentView_->setAutoresizingMask(flexibleSize);
    root->addSubview(contentView_);
    bar_ = make<NavigationBar>(Rect{0, 0, bounds.width(), NavigationBar::height});
    bar_->setAutoresizingMask(AutoresizingMask::flexibleWidth);
    bar_->setHidden(barHidden_);
    // Weak, since this controller owns the bar that holds the handler.
    bar_->onBack = [weak = weakAs<NavigationController>()] {
        if (const auto self = weak.lock()) {
            self->popViewController(true);
        }
    };
    root->addSubview(bar_);
    setView(root);
}

// `changeStack` does not place views while the view is unloaded, so a stack set before loading
// gets its top view placed here.
void NavigationController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (const auto top = topViewController()) {
        const auto view = top->view();
        view->setFrame(contentView_->bounds());
        view->setAutoresizingMask(flexibleSize);
        contentView_->addSubview(view);
    }
    // Needed because `updateBar` returns early while `bar_` is null, as it is before `loadView`.
    updateBar();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) {
        return presented;
    }
    return topViewController();
}

// Drops nulls, repeats (the first one stays), navigation controllers and this controller. For
// example, {A, null, B, A} becomes {A, B}.
void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    std::vector<std::shared_ptr<ViewController>> accepted;
    for (auto& controller : controllers) {
        if (controller && !contains(accepted, controller) &&
            !std::dynamic_pointer_cast<NavigationController>(controller) && controller.get() != this) {
            accepted.push_back(std::move(controller));
        }
    }
    // Treated as a pop when the new top is already in the stack but is not the current top. From
    // {A,B,C}, setting {A,B} pops to B, while {A,B,C,D} pushes D.
    const bool popping =
        !accepted.empty() && contains(stack_, accepted.back()) && accepted.back() != topViewController();
    changeStack(std::move(accepted), animated, popping);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    if (!controller || contains(stack_, controller) ||
        std::dynamic_pointer_cast<NavigationController>(controller) || controller.get() == this) {
        return;
    }
    auto controllers = stack_;
    controllers.push_back(controller);
    changeStack(std::move(controllers), animated, false);
}

// A stack of zero or one controllers is left unchanged.
std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() <= 1) {
        return nullptr;
    }
    auto popped = stack_.back();
    changeStack({stack_.begin(), stack_.end() - 1}, animated, true);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) {
        return {};
    }
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    // Nothing changes when the controller is missing or already on top. For example, in {A,B,C}
    // popping to A returns {B,C} and leaves {A}.
    const auto found = std::find(stack_.begin(), stack_.end(), controller);
    if (found == stack_.end() || found + 1 == stack_.end()) {
        return {};
    }
    std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack_.end());
    changeStack({stack_.begin(), found + 1}, animated, true);
    return popped;
}

// The animated flag is ignored. The value is stored so that a bar made later in `loadView` picks
// it up.
void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    barHidden_ = hidden;
    if (bar_) {
        bar_->setHidden(hidden);
    }
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    loadViewIfNeeded();
    return bar_;
}

void NavigationController::updateBar() {
    if (!bar_) {
        return;
    }
    const auto count = stack_.size();
    // Takes the items of the top controller and the one below it; each is null when the stack is
    // too short.
    const auto top = count > 0 ? stack_[count - 1]->navigationItem() : nullptr;
    const auto previous = count > 1 ? stack_[count - 2]->navigationItem() : nullptr;
    bar_->showItems(top, previous);
}

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> controllers,
                                       bool animated, bool popping) {
    // Keeps this controller alive until `changeStack` returns, even if a callback made during it
    // drops the last outside reference.
    const auto keep = sharedAs<NavigationController>();
    const auto oldTop = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    // `removed` holds the old entries that are absent from the new list.
    for (const auto& controller : stack_) {
        if (!contains(controllers, controller)) {
            removed.push_back(controller);
        }
    }
    // Every controller in the new list is made a child before `stack_` changes.
    for (const auto& controller : controllers) {
        addChild(controller);
    }
    stack_ = std::move(controllers);
    const auto newTop = topViewController();
    updateBar();

    // Weak: a transition's end is kept by the transition, which this controller owns.
    const auto release = [weak = weakAs<NavigationController>(), removed] {
        const auto self = weak.lock();
        for (const auto& controller : removed) {
            if (self && controller->parent() == self && !contains(self->stack_, controller)) {
                controller->removeFromParent();
            }
        }
    };
    // Without a change of top or a loaded view there is nothing to animate. Only the old top's
    // view is taken out, if the top changed.
    if (oldTop == newTop || !isViewLoaded()) {
        if (oldTop != newTop && oldTop && oldTop->viewIfLoaded()) {
            oldTop->viewIfLoaded()->removeFromSuperview();
        }
        release();
        return;
    }

    const auto content = contentView_;
    // Appearance callbacks run only while this controller is appearing or appeared. Otherwise the
    // views are swapped silently.
    const bool onScreen =
        appearanceState() == AppearanceState::appeared || appearanceState() == AppearanceState::appearing;
    const auto toView = newTop ? newTop->view() : nullptr;
    if (!onScreen) {
        if (oldTop && oldTop->viewIfLoaded()) {
            oldTop->viewIfLoaded()->removeFromSuperview();
        }
        if (toView) {
            toView->setFrame(content->bounds());
            toView->setAutoresizingMask(flexibleSize);
            content->addSubview(toView);
        }
        release();
        return;
    }

    if (oldTop) {
        oldTop->beginAppearanceTransition(false, animated);
    }
    if (newTop) {
        newTop->beginAppearanceTransition(true, animated);
    }
    // The completion flag is ignored. The old top's view is removed only if that controller is not
    // on top again and its view is still in the content view; then both sides finish their
    // appearance transitions and the removed children are released.
    const auto onEnd = [weak = weakAs<NavigationController>(), oldTop, newTop, content, release](bool) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->releaseEndedTransitions();
        const auto current = self->topViewController();
        if (oldTop && oldTop != current) {
            if (const auto view = oldTop->viewIfLoaded(); view && view->superview() == content) {
                view->removeFromSuperview();
            }
        }
        if (oldTop) {
            oldTop->endAppearanceTransition();
        }
        if (newTop) {
            newTop->endAppearanceTransition();
        }
        release();
    };
    TransitionContext::Setup setup;
    setup.from = oldTop;
    setup.to = newTop;
    setup.container = content;
    setup.animated = animated;
    // `fromInitialFrame` is set only when the old top's view is loaded.
    if (oldTop && oldTop->viewIfLoaded()) {
        setup.fromInitialFrame = oldTop->viewIfLoaded()->frame();
    }
    setup.toFinalFrame = content->bounds();
    const auto context = TransitionContext::create(setup, onEnd);
    setTransitionCoordinator(make<TransitionCoordinator>(context));
    if (toView) {
        toView->setAutoresizingMask(flexibleSize);
    }
    // An animation needs a view to move; without one, the non-animated path is taken.
    if (animated && toView) {
        context->start(make<DefaultTransitionAnimator>(popping ? DefaultTransitionAnimator::Kind::pop
                                                               : DefaultTransitionAnimator::Kind::push,
                                                       ModalTransitionStyle::coverVertical));
        return;
    }
    // The new view is added at full content bounds before completion is reported.
    context->startWithoutAnimation();
    if (toView) {
        toView->setFrame(content->bounds());
        content->addSubview(toView);
    }
    context->completeTransition(true);
}

} // namespace ui::inline quelvarin_platform
