#include "ui/controllers/TransitionContainerView.h"

#include "ui/controllers/PresentationController.h"

namespace ui {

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

} // namespace ui
