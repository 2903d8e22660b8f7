#pragma once

#include "ui/controllers/TransitionContext.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

class PresentationController;
class View;
class ViewController;

/// The presentation machinery behind `ViewController::present` and `dismiss` (see ViewController
/// for the rules). Callback order of a presentation: presenter viewWillDisappear (full screen
/// only), presented viewWillAppear, presentationTransitionWillBegin, the animations, coordinator
/// completions, presentationTransitionDidEnd, presenter viewDidDisappear, presented viewDidAppear,
/// the completion. A dismissal mirrors it.
class ModalTransition {
public:
    static void present(ViewController& source, const std::shared_ptr<ViewController>& presented,
                        bool animated, std::function<void()> completion);
    static void dismiss(ViewController& caller, bool animated, std::function<void()> completion);
    /// Ends the transitions `host` runs and what it presents at once, without animation (its window
    /// is giving it up).
    static void dismissAllImmediately(const std::shared_ptr<ViewController>& host);

private:
    /// What the end of a presentation works on; the host is held weakly, as the end does nothing
    /// once the host is gone.
    struct Presentation {
        std::weak_ptr<ViewController> host;
        std::shared_ptr<ViewController> presented;
        std::shared_ptr<PresentationController> controller;
        std::shared_ptr<View> container;
        std::shared_ptr<View> presenterView;
        bool hidesPresenter = false;
        std::function<void()> completion;
    };
    /// What the end of a dismissal works on; the dismissed controllers live until it ends.
    struct Dismissal {
        std::weak_ptr<ViewController> presenter;
        std::shared_ptr<ViewController> presented;
        /// What the dismissed controller presents, nearest first.
        std::vector<std::shared_ptr<ViewController>> above;
        std::shared_ptr<PresentationController> controller;
        std::shared_ptr<View> container;
        std::shared_ptr<View> presenterView;
        bool hidesPresenter = false;
        std::function<void()> completion;
    };

    static void endPresentation(const Presentation& presentation, bool completed);
    /// Only an animator that gives up ends a presentation without completing it: it is undone.
    static void undoPresentation(ViewController& host, const Presentation& presentation);
    static void endDismissal(const Dismissal& dismissal, bool completed);
    /// A cancelled interaction: the presented controllers stay where they were.
    static void undoDismissal(ViewController& presenter, const Dismissal& dismissal);
    /// Takes the dismissed controllers and their containers off screen.
    static void completeDismissal(ViewController& presenter, const Dismissal& dismissal);

    /// Starts the coordination of a transition that `owner` runs and keeps until it ends, and that
    /// shows or hides `other` too.
    static std::shared_ptr<TransitionContext> begin(ViewController& owner, ViewController& other,
                                                    TransitionContext::Setup setup,
                                                    std::function<void(bool)> onEnd);
    /// Lets both controllers forget the transition that has just ended.
    static void forgetEnded(ViewController& owner, ViewController& other);
    // By value: the links these come from are cleared while the dismissal runs.
    static void dismissPresented(std::shared_ptr<ViewController> presenter,
                                 std::shared_ptr<ViewController> presented, bool animated,
                                 std::function<void()> completion);
};

} // namespace ui::inline quelvarin_platform
