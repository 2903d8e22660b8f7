#pragma once

#include "ui/controllers/PresentationController.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class GestureRecognizer;
}

namespace ostrevalkine {

class NuvBottomPopupAttributesDelegate;

/// Places a bottom pop-up sheet along the bottom edge of the main screen and dims everything
/// behind it; a tap or a vertical swipe on the dimmed area closes the sheet when its attributes
/// allow it.
class NuvBottomPopupPresentationController : public ui::PresentationController {
    FOUNDATION_OBJECT(NuvBottomPopupPresentationController)
public:
    /// The view behind the sheet whose background darkens while it is shown.
    const std::shared_ptr<ui::View>& dimmingView() const { return dimmingView_; }
    /// The sheet's height: read once from the attributes, later changed only by the sheet.
    double popupHeight() const { return popupHeight_; }
    void setPopupHeight(double height) { popupHeight_ = height; }

    /// The bottom `popupHeight` points of the main screen.
    ui::Rect frameOfPresentedViewInContainerView() const override;
    void presentationTransitionWillBegin() override;
    void dismissalTransitionWillBegin() override;
    void containerViewWillLayoutSubviews() override;

    /// Tap and swipe on the dimmed area.
    void handleTap(ui::GestureRecognizer& recognizer);
    void handleSwipe(ui::GestureRecognizer& recognizer);

protected:
    NuvBottomPopupPresentationController(const std::shared_ptr<ui::ViewController>& presented,
                                         const std::shared_ptr<ui::ViewController>& presenting,
                                         const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributes);
    void didCreate() override;

private:
    /// Darkens to black at `alpha`, alongside the running transition when there is one.
    void dim(double alpha);
    void dismissIfAllowed();

    std::shared_ptr<ui::View> dimmingView_;
    double popupHeight_ = 0;
    std::weak_ptr<NuvBottomPopupAttributesDelegate> attributesDelegate_;
};

} // namespace ostrevalkine
