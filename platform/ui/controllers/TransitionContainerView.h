#pragma once

#include "ui/view/View.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class PresentationController;

/// The window-sized view a presentation lives in, above the views it covers. Its layout passes go
/// through the presentation controller's hooks.
class TransitionContainerView : public View {
    FOUNDATION_OBJECT(TransitionContainerView)
public:
    std::shared_ptr<PresentationController> presentationController() const { return controller_.lock(); }

protected:
    TransitionContainerView(const Rect& frame, const std::shared_ptr<PresentationController>& controller)
        : View(frame)
        , controller_(controller) {}
    void layoutSubviews() override;

private:
    std::weak_ptr<PresentationController> controller_;
};

} // namespace ui::inline quelvarin_platform
