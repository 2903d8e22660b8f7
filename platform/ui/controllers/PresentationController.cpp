/*
 * Holds the presented and presenting controllers weakly and records the presented controller's
 * modal style once, at construction. That recorded style decides the presented view's frame and
 * whether the presenter's view is removed, even if the controller's style changes later.
 */
#include "ui/controllers/PresentationController.h"

#include "ui/controllers/ViewController.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

// A null presented controller gives `fullScreen`.
PresentationController::PresentationController(const std::shared_ptr<ViewController>& presented,
                                               const std::shared_ptr<ViewController>& presenting)
    : presented_(presented)
    , presenting_(presenting)
    , style_(presented ? presented->modalPresentationStyle() : ModalPresentationStyle::fullScreen) {}

std::shared_ptr<View> PresentationController::presentedView() const {
    const auto presented = presentedViewController();
    return presented ? presented->view() : nullptr;
}

// Without a container the frame is empty. For example, a 375×812 container under `pageSheet` gives
// {0, 40, 375, 772}.
Rect PresentationController::frameOfPresentedViewInContainerView() const {
    const auto container = containerView();
    if (!container) {
        return {};
    }
    auto frame = container->bounds();
    if (style_ == ModalPresentationStyle::pageSheet || style_ == ModalPresentationStyle::formSheet) {
        frame.origin.y += sheetTopInset;
        frame.size.height -= sheetTopInset;
    }
    return frame;
}

// `automatic` is not `fullScreen`, so it returns false here.
bool PresentationController::shouldRemovePresentersView() const {
    return style_ == ModalPresentationStyle::fullScreen;
}

} // namespace ui::inline quelvarin_platform
