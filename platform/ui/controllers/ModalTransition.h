#pragma once

#include "ui/controllers/TransitionContext.h"

#include <functional>
#include <memory>

namespace ui {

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

} // namespace ui
