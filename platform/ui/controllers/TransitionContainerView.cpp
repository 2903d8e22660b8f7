/*
 * Wraps every layout pass of the container view in the presentation controller's will and did
 * hooks; once that controller is gone, layout runs plain.
 */
#include "ui/controllers/TransitionContainerView.h"

#include "ui/controllers/PresentationController.h"

namespace ui::inline quelvarin_platform {

void TransitionContainerView::layoutSubviews() {
    const auto controller = presentationController();
    if (controller) {
        controller->containerViewWillLayoutSubviews();
    }
    View::layoutSubviews();
    if (controller) {
        controller->containerViewDidLayoutSubviews();
    }
}

} // namespace ui::inline quelvarin_platform
