/*
 * Implements the controller lifecycle: lazy view loading from a scene builder or nib, with a
 * plain-view fallback; parent/child containment bookkeeping; modal presentation handed to
 * ModalTransition; transition coordinator tracking; and appearance callbacks forwarded to children
 * whose views sit in this view. Upward queries (navigation and tab bar lookup, presentation host,
 * coordinator) climb the weak parent links, while appearance travels down children_. Appearance
 * calls come in begin/end pairs, and an end with no pending begin does nothing.
 */
#include "ui/controllers/ViewController.h"

#include "foundation/Bundle.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"
#include "ui/controllers/ModalTransition.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/NavigationItem.h"
#include "ui/controllers/RootViewControllerHooks.h"
#include "ui/controllers/TabBarController.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/controllers/TransitionContext.h"
#include "ui/controllers/TransitionCoordinator.h"
#include "ui/resources/Coder.h"
#include "ui/resources/Nib.h"
#include "ui/view/View.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

ViewController::ViewController() = default;

ViewController::ViewController(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle)
    : nibName_(std::move(nibName))
    , nibBundle_(std::move(bundle)) {}

ViewController::ViewController(const Coder& coder)
    : storyboard_(coder.storyboard())
    , sceneViewBuilder_(coder.viewBuilder()) {}

ViewController::~ViewController() = default;

void ViewController::didCreate() {
    installRootViewControllerHooks();
}

// View -------------------------------------------------------------------------------------------

std::shared_ptr<View> ViewController::view() {
    loadViewIfNeeded();
    return view_;
}

void ViewController::loadViewIfNeeded() {
    // Returns early once loaded, so loadView and viewDidLoad run once per view; only
    // setView(nullptr) would let them run again.
    if (view_) {
        return;
    }
    // Holds a strong reference so subclass code in loadView or viewDidLoad cannot destroy this
    // controller mid-load by dropping its last outside owner.
    const auto keep = sharedAs<ViewController>();
    loadView();
    if (!view_) {
        // A scene or nib that did not provide a view leaves the screen empty rather than broken.
        setView(make<View>(Screen::main().bounds()));
    }
    viewDidLoad();
}

void ViewController::loadView() {
    // A scene builder wins over a nib name; with neither, no view is set and loadViewIfNeeded
    // supplies the screen-sized fallback.
    if (sceneViewBuilder_) {
        sceneViewBuilder_(*this);
    } else if (nibName_) {
        // A nib that cannot be created is skipped, leading to the same fallback view.
        if (const auto nib = Nib::create(*nibName_, nibBundle_)) {
            nib->instantiate(shared_from_this());
        }
    }
}

void ViewController::setView(std::shared_ptr<View> view) {
    // Detaches the layout callback from the outgoing view so it stops reporting layouts to this
    // controller.
    if (view_) {
        view_->setLayoutObserver({});
    }
    view_ = std::move(view);
    if (!view_) {
        return;
    }
    // Only a set override is pushed, leaving a new view's own style alone while the override is
    // unspecified.
    if (overrideStyle_ != UserInterfaceStyle::unspecified) {
        view_->setOverrideUserInterfaceStyle(overrideStyle_);
    }
    // Captures weakly because this controller owns the view; a strong capture would form a cycle
    // keeping both alive.
    view_->setLayoutObserver([weak = weakAs<ViewController>()] {
        if (const auto self = weak.lock()) {
            self->viewDidLayoutSubviews();
        }
    });
}

// Identity and items -----------------------------------------------------------------------------

void ViewController::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    // Both getters create their item on first use, so setting a title always materialises both
    // items.
    navigationItem()->setTitle(title_);
    tabBarItem()->setTitle(title_);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem() {
    if (!navigationItem_) {
        // Seeded with the current title, so a title set earlier still shows.
        navigationItem_ = make<NavigationItem>(title_);
    }
    return navigationItem_;
}

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = TabBarItem::create(title_, nullptr, nullptr);
    }
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = std::move(item);
}

// Containment ------------------------------------------------------------------------------------

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
    // Ignores null and self; the ancestor walk then refuses any child already above this
    // controller, which would make the parent chain circular.
    if (!child || child.get() == this) {
        return;
    }
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child) {
            return;
        }
    }
    // Re-adding an existing child is a no-op, so there is no duplicate entry and no move
    // callbacks.
    if (child->parent().get() == this) {
        return;
    }
    // Detaching first sends the old parent's removal callbacks and keeps the child in a single
    // children_ list.
    child->removeFromParent();
    const auto self = sharedAs<ViewController>();
    child->willMoveToParent(self);
    children_.push_back(child);
    child->parent_ = self;
    child->didMoveToParent(self);
}

void ViewController::removeFromParent() {
    const auto parentController = parent();
    if (!parentController) {
        return;
    }
    // Keeps this controller alive while it is erased from the parent's children_, which may hold
    // its last strong reference.
    const auto keep = sharedAs<ViewController>();
    willMoveToParent(nullptr);
    auto& siblings = parentController->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    didMoveToParent(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(ancestor)) {
            return navigation;
        }
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(ancestor)) {
            return tabs;
        }
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentationHost() const {
    // The casts turn the const pointer from shared_from_this into a mutable one; the loop climbs
    // to the root, e.g. a child in a navigation controller inside a tab bar controller yields the
    // tab bar controller.
    auto host = std::const_pointer_cast<ViewController>(
        std::static_pointer_cast<const ViewController>(shared_from_this()));
    while (auto up = host->parent()) {
        host = up;
    }
    return host;
}

std::vector<std::shared_ptr<ViewController>> ViewController::childrenInView() const {
    std::vector<std::shared_ptr<ViewController>> result;
    if (!view_) {
        return result;
    }
    for (const auto& child : children_) {
        // Children with an unloaded view, or a view outside this one, get no appearance calls.
        if (child->view_ && child->view_->isDescendant(*view_)) {
            result.push_back(child);
        }
    }
    return result;
}

// Presentation -----------------------------------------------------------------------------------

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion) {
    ModalTransition::present(*this, controller, animated, std::move(completion));
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
    ModalTransition::dismiss(*this, animated, std::move(completion));
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    // Reads the host, so every controller in one containment chain reports the same presentation.
    return presentationHost()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return presentationHost()->presenting_.lock();
}

std::shared_ptr<TransitionCoordinator> ViewController::transitionCoordinator() const {
    // Returns the first live coordinator from this controller upward, so a child pushed inside a
    // container sees that push's coordinator.
    for (auto controller = std::const_pointer_cast<ViewController>(
             std::static_pointer_cast<const ViewController>(shared_from_this()));
         controller; controller = controller->parent()) {
        if (auto coordinator = controller->coordinator_.lock()) {
            return coordinator;
        }
    }
    return nullptr;
}

void ViewController::setTransitionCoordinator(std::shared_ptr<TransitionCoordinator> coordinator) {
    // coordinator_ is weak and only publishes the transition; runningTransitions_ holds the strong
    // reference until releaseEndedTransitions drops it. Null clears the published one but leaves
    // running ones held.
    coordinator_ = coordinator;
    if (coordinator) {
        runningTransitions_.push_back(std::move(coordinator));
    }
}

void ViewController::releaseEndedTransitions() {
    // The published coordinator is cleared only once its transition has ended.
    if (const auto current = coordinator_.lock(); current && current->hasEnded()) {
        coordinator_.reset();
    }
    std::erase_if(runningTransitions_, [](const auto& coordinator) { return coordinator->hasEnded(); });
}

void ViewController::finishTransitionsNow() {
    // Keeps this controller alive while its transitions are ended.
    const auto keep = sharedAs<ViewController>();
    // Iterates a copy so the loop stays valid if ending a transition changes runningTransitions_.
    for (const auto& coordinator : std::vector(runningTransitions_)) {
        coordinator->context_->finishNow();
    }
}

// Appearance -------------------------------------------------------------------------------------

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    const auto keep = sharedAs<ViewController>();
    if (appearing) {
        // A repeated begin in the same direction is ignored, so viewWillAppear fires once per
        // change; a begin in the other direction still proceeds, e.g. appearing then disappearing
        // sends viewWillDisappear without viewDidAppear.
        if (appearanceState_ == AppearanceState::appeared || appearanceState_ == AppearanceState::appearing) {
            return;
        }
        // Loads the view first so the subclass callback and childrenInView see it.
        loadViewIfNeeded();
        appearanceState_ = AppearanceState::appearing;
        // Recorded so the matching end reports the same animated flag.
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearanceState_ == AppearanceState::disappeared ||
            appearanceState_ == AppearanceState::disappearing) {
            return;
        }
        appearanceState_ = AppearanceState::disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Forwarded after this controller's own callback, so parents hear each change before their
    // children.
    for (const auto& child : childrenInView()) {
        child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition() {
    const auto keep = sharedAs<ViewController>();
    if (appearanceState_ == AppearanceState::appearing) {
        appearanceState_ = AppearanceState::appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearanceState_ == AppearanceState::disappearing) {
        appearanceState_ = AppearanceState::disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // With no pending begin, nothing is sent and children are not visited.
        return;
    }
    for (const auto& child : childrenInView()) {
        child->endAppearanceTransition();
    }
}

// Traits -----------------------------------------------------------------------------------------

TraitCollection ViewController::traitCollection() const {
    // Never loads the view; before load it falls back to the application's traits.
    return view_ ? view_->traitCollection() : Application::shared().traitCollection();
}

void ViewController::setOverrideUserInterfaceStyle(UserInterfaceStyle style) {
    // Stored even without a view so setView applies it when the view arrives.
    overrideStyle_ = style;
    if (view_) {
        view_->setOverrideUserInterfaceStyle(style);
    }
}

} // namespace ui::inline quelvarin_platform
