/*
 * Shows one child controller at a time in a content view above a tab bar. tabs_ holds the children
 * and selected_ their selected index, notFound when there is none. setViewControllers,
 * setSelectedIndex and bar taps all end in updateBar or show: updateBar rebuilds the bar from the
 * tabs' items, and show swaps the selected child's view into the content view. The appearance
 * calls are made only while this controller is appearing or has appeared. Taps reach userSelected
 * through a weak closure and consult the delegate; selections made from code do not.
 */
#include "ui/controllers/TabBarController.h"

#include "ui/app/Screen.h"
#include "ui/controllers/TabBar.h"
#include "ui/controllers/TabBarControllerDelegate.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/view/View.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {}

std::shared_ptr<TabBarController> TabBarController::create() {
    return make<TabBarController>();
}

void TabBarController::loadView() {
    const auto bounds = Screen::main().bounds();
    auto root = make<View>(bounds);
    root->setBackgroundColor(Color::white());
    // The content view fills the screen above the bar; with a height of 812 it is 763 high and the
    // bar sits at y 763.
    contentView_ = make<View>(Rect{0, 0, bounds.width(), bounds.height() - TabBar::height});
    contentView_->setAutoresizingMask(flexibleSize);
    root->addSubview(contentView_);
    bar_ = make<TabBar>(Rect{0, bounds.height() - TabBar::height, bounds.width(), TabBar::height});
    bar_->setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleTopMargin);
    bar_->onSelectItem = [weak = weakAs<TabBarController>()](std::size_t index) {
        if (const auto self = weak.lock()) {
            self->userSelected(index);
        }
    };
    root->addSubview(bar_);
    setView(root);
}

void TabBarController::viewDidLoad() {
    ViewController::viewDidLoad();
    updateBar();
    // No previous controller, so this only puts the selected child's view into the content view.
    show(nullptr);
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
    // Holds this controller alive while children are removed and added, since those calls may drop
    // other references to it.
    const auto keep = sharedAs<TabBarController>();
    std::vector<std::shared_ptr<ViewController>> accepted;
    for (auto& controller : controllers) {
        // Drops nulls, this controller itself and repeats, so [a, null, a, b] becomes [a, b].
        if (controller && controller.get() != this &&
            std::find(accepted.begin(), accepted.end(), controller) == accepted.end()) {
            accepted.push_back(std::move(controller));
        }
    }
    const auto previous = selectedViewController();
    for (const auto& old : tabs_) {
        // The previously selected controller stays a child until show has taken its view down and
        // sent its disappearance calls.
        if (std::find(accepted.begin(), accepted.end(), old) == accepted.end() && old != previous) {
            old->removeFromParent();
        }
    }
    for (const auto& controller : accepted) {
        addChild(controller);
    }
    tabs_ = std::move(accepted);
    // An index past the new end falls back to 0, so going from no tabs (notFound) to some selects
    // the first one.
    selected_ = tabs_.empty() ? notFound : (selected_ < tabs_.size() ? selected_ : 0);
    updateBar();
    if (isViewLoaded()) {
        // Before the view is loaded nothing is shown; viewDidLoad shows the selection later.
        show(previous);
    }
    if (previous && std::find(tabs_.begin(), tabs_.end(), previous) == tabs_.end()) {
        previous->removeFromParent();
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    const auto found = std::find(tabs_.begin(), tabs_.end(), controller);
    if (found != tabs_.end()) {
        setSelectedIndex(static_cast<std::size_t>(found - tabs_.begin()));
    }
}

void TabBarController::setSelectedIndex(std::size_t index) {
    // Reselecting the current index is ignored, so no appearance calls are made for it.
    if (index >= tabs_.size() || index == selected_) {
        return;
    }
    const auto previous = selectedViewController();
    selected_ = index;
    if (bar_) {
        bar_->setSelectedIndex(selected_);
    }
    if (isViewLoaded()) {
        show(previous);
    }
}

std::shared_ptr<TabBar> TabBarController::tabBar() {
    loadViewIfNeeded();
    return bar_;
}

void TabBarController::userSelected(std::size_t index) {
    if (index >= tabs_.size()) {
        return;
    }
    // Held alive because the delegate's callbacks may release the last other reference to this
    // controller.
    const auto keep = sharedAs<TabBarController>();
    const auto controller = tabs_[index];
    const auto observer = delegate();
    if (observer && !observer->shouldSelect(*this, controller)) {
        return;
    }
    setSelectedIndex(index);
    // didSelect runs even when the tapped tab was already selected, although setSelectedIndex then
    // changed nothing.
    if (observer) {
        observer->didSelect(*this, controller);
    }
}

void TabBarController::updateBar() {
    if (!bar_) {
        return;
    }
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& tab : tabs_) {
        items.push_back(tab->tabBarItem());
    }
    bar_->setItems(std::move(items));
    // The bar gets no selection when selected_ is notFound or out of range.
    bar_->setSelectedIndex(selected_ < tabs_.size() ? std::optional(selected_) : std::nullopt);
}

void TabBarController::show(const std::shared_ptr<ViewController>& previous) {
    const auto next = selectedViewController();
    const auto previousView = previous ? previous->viewIfLoaded() : nullptr;
    // The old view counts as shown only while it is still inside the content view.
    const bool shown = previousView && previousView->superview() == contentView_;
    if (next == previous && shown) {
        return;
    }
    // Off screen the views are swapped without any appearance calls.
    const bool onScreen =
        appearanceState() == AppearanceState::appeared || appearanceState() == AppearanceState::appearing;
    // The order is old will-disappear, new will-appear, the swap, then old did-disappear and new
    // did-appear.
    if (onScreen && shown) {
        previous->beginAppearanceTransition(false, false);
    }
    if (onScreen && next) {
        next->beginAppearanceTransition(true, false);
    }
    if (shown) {
        previousView->removeFromSuperview();
    }
    if (next) {
        const auto view = next->view();
        // Sized to the content view and resizable with it, so the child follows later size
        // changes.
        view->setFrame(contentView_->bounds());
        view->setAutoresizingMask(flexibleSize);
        contentView_->addSubview(view);
    }
    if (onScreen && shown) {
        previous->endAppearanceTransition();
    }
    if (onScreen && next) {
        next->endAppearanceTransition();
    }
}

} // namespace ui::inline quelvarin_platform
