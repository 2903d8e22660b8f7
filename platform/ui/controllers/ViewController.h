#pragma once

#include "foundation/Object.h"
#include "ui/app/TraitCollection.h"
#include "ui/controllers/PresentationTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

namespace ui::inline quelvarin_platform {

using foundation::make;

class Coder;
class NavigationController;
class NavigationItem;
class PresentationController;
class Storyboard;
class TabBarController;
class TabBarItem;
class TransitionCoordinator;
class TransitioningDelegate;
class View;

/// Manages one screen: loads its view lazily (`loadView` → `viewDidLoad`), is told when the view
/// appears and disappears (every push, pop, tab switch, presentation and dismissal that shows or
/// hides it), contains child controllers and presents other controllers modally.
///
/// Ownership: a controller owns its view, its children, the controller it presents and the
/// transitions it runs (its presentations and dismissals, a container's pushes and pops) until they
/// end; links to the parent and to the presenter are weak, and so are the links from a transition's
/// animations back to it.
///
/// Presentation rules (as on the platform): a presentation is hosted by the outermost controller of
/// the presenter's containment chain; it is refused (nothing shown, no completion, the refusal kept
/// in `lastPresentationRefusal`) when that host's view is not in a window or it already presents
/// something. `dismiss` on a controller whose host presents something dismisses that; otherwise it
/// dismisses the presentation the controller belongs to. A dismissal unlinks the presented
/// controller at once (so the presenter can present again while the old one animates out);
/// dismissing what is no longer shown completes at once. Built-in transitions take
/// `defaultTransitionDuration` on the run loop's clock when animated and finish on the same turn
/// otherwise.
class ViewController : public foundation::Object {
    FOUNDATION_OBJECT(ViewController)
public:
    enum class AppearanceState { disappeared, appearing, appeared, disappearing };

    // View.
    /// The view, loaded on first use.
    std::shared_ptr<View> view();
    /// The view when it has been loaded, else null (loads nothing).
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    /// Sets the view (in `loadView`, or a nib builder for its owner).
    void setView(std::shared_ptr<View> view);

    // Identity and items.
    const std::optional<std::string>& title() const { return title_; }
    /// Also titles the navigation item and the tab bar item, as on the platform.
    void setTitle(std::optional<std::string> title);
    /// What a navigation bar shows for this controller (created on first use).
    const std::shared_ptr<NavigationItem>& navigationItem();
    /// What a tab bar shows for this controller (created on first use).
    const std::shared_ptr<TabBarItem>& tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    /// The storyboard this controller was instantiated from, if any.
    std::shared_ptr<Storyboard> storyboard() const { return storyboard_; }
    const std::optional<std::string>& nibName() const { return nibName_; }
    std::shared_ptr<foundation::Bundle> nibBundle() const { return nibBundle_; }

    // Containment.
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    /// Adds a child (moved from its previous parent); the caller puts its view in place.
    void addChild(const std::shared_ptr<ViewController>& child);
    void removeFromParent();
    /// The nearest navigation controller among this controller and its ancestors.
    std::shared_ptr<NavigationController> navigationController() const;
    /// The nearest tab bar controller among this controller and its ancestors.
    std::shared_ptr<TabBarController> tabBarController() const;

    // Presentation.
    /// Presents `controller` modally; refused as described above.
    void present(const std::shared_ptr<ViewController>& controller, bool animated,
                 std::function<void()> completion = {});
    /// Dismisses what this controller presents, else the presentation it belongs to; the completion
    /// runs once the dismissal ends (at once when there is nothing to dismiss).
    void dismiss(bool animated, std::function<void()> completion = {});
    /// The controller presented by this controller's presentation host, if any.
    std::shared_ptr<ViewController> presentedViewController() const;
    /// The controller that presented this controller's presentation host, if any.
    std::shared_ptr<ViewController> presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    /// The last presentation this controller refused, if any.
    const std::optional<PresentationRefusal>& lastPresentationRefusal() const { return lastRefusal_; }
    /// `pageSheet` by default.
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    /// Asked for custom presentation objects; held weakly.
    std::shared_ptr<TransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    void setTransitioningDelegate(const std::shared_ptr<TransitioningDelegate>& delegate) {
        transitioningDelegate_ = delegate;
    }
    /// The presentation controller of this controller's current (or last) presentation.
    std::shared_ptr<PresentationController> presentationController() const { return presentationController_; }
    /// The coordinator of the transition now showing or hiding this controller (or an ancestor).
    std::shared_ptr<TransitionCoordinator> transitionCoordinator() const;

    // Appearance.
    AppearanceState appearanceState() const { return appearanceState_; }
    /// Starts showing (`appearing`) or hiding this controller: sends viewWill(Dis)Appear once per
    /// change and forwards to the children whose views are in this view.
    void beginAppearanceTransition(bool appearing, bool animated);
    /// Ends the transition begun last: sends viewDid(Dis)Appear and forwards to the children.
    void endAppearanceTransition();

    // Traits.
    /// The view's traits once loaded, else the application's.
    TraitCollection traitCollection() const;
    UserInterfaceStyle overrideUserInterfaceStyle() const { return overrideStyle_; }
    /// Forces a style on this controller's view (applied when it loads).
    void setOverrideUserInterfaceStyle(UserInterfaceStyle style);

    /// Called by a storyboard after `init(coder:)`; subclasses call the base first.
    virtual void awakeFromNib() {}
    /// Told before and after containment changes (null: removed from the parent).
    virtual void willMoveToParent(const std::shared_ptr<ViewController>& parent) { (void)parent; }
    virtual void didMoveToParent(const std::shared_ptr<ViewController>& parent) { (void)parent; }

    ~ViewController() override;

protected:
    /// `init(nibName: nil, bundle: nil)`.
    ViewController();
    /// `init(nibName:bundle:)`: the view comes from that nib (owner: this controller); a null
    /// bundle means the main bundle.
    ViewController(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle);
    /// `init(coder:)`: made by a storyboard scene, whose view builder loads the view.
    explicit ViewController(const Coder& coder);
    void didCreate() override;

    /// Makes the view: the storyboard scene's view, else the nib's, else a plain view of the
    /// screen's size. Overrides call `setView` and do not call the base.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    /// After each layout pass of the view.
    virtual void viewDidLayoutSubviews() {}
    /// Containers publish the coordinator of a transition they run (push, pop, tab switch) here;
    /// the controller keeps it until it ends. Null unpublishes the current one.
    void setTransitionCoordinator(std::shared_ptr<TransitionCoordinator> coordinator);
    /// Lets go of the transitions that have ended (call it from their end).
    void releaseEndedTransitions();

private:
    friend class ModalTransition;
    /// The outermost controller of the containment chain: where presentations are kept.
    std::shared_ptr<ViewController> presentationHost() const;
    /// Children whose views are inside this controller's view.
    std::vector<std::shared_ptr<ViewController>> childrenInView() const;
    /// Ends this controller's running transitions at once, as if their animations had ended.
    void finishTransitionsNow();

    std::shared_ptr<View> view_;
    std::optional<std::string> title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::shared_ptr<Storyboard> storyboard_;
    std::function<void(ViewController&)> sceneViewBuilder_;
    std::optional<std::string> nibName_;
    std::shared_ptr<foundation::Bundle> nibBundle_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    std::optional<PresentationRefusal> lastRefusal_;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::pageSheet;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::coverVertical;
    std::weak_ptr<TransitioningDelegate> transitioningDelegate_;
    std::shared_ptr<PresentationController> presentationController_;
    /// The transition now showing or hiding this controller; whoever runs it owns it.
    std::weak_ptr<TransitionCoordinator> coordinator_;
    /// The transitions this controller runs (its own presentations and dismissals, a container's
    /// pushes and pops), until they end: a transition dies with the controller that runs it.
    std::vector<std::shared_ptr<TransitionCoordinator>> runningTransitions_;
    AppearanceState appearanceState_ = AppearanceState::disappeared;
    bool appearanceAnimated_ = false;
    UserInterfaceStyle overrideStyle_ = UserInterfaceStyle::unspecified;
};

} // namespace ui::inline quelvarin_platform
