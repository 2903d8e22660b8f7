#pragma once

#include <functional>
#include <memory>

namespace ui {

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
    /// Ends what `host` presents at once, without animation (its window is giving it up).
    static void dismissAllImmediately(const std::shared_ptr<ViewController>& host);

private:
    // By value: the links these come from are cleared while the dismissal runs.
    static void dismissPresented(std::shared_ptr<ViewController> presenter,
                                 std::shared_ptr<ViewController> presented, bool animated,
                                 std::function<void()> completion);
};

} // namespace ui
