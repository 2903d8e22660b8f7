#pragma once

#include "ui/controllers/PercentDrivenInteractiveTransition.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class GestureRecognizer;
class ViewController;
} // namespace ui::inline quelvarin_platform

namespace ostrevalkine {

class BottomPopupDismissInteractionControllerDelegate;
class NuvBottomPopupAttributesDelegate;
class NuvBottomPopupTransitionHandler;

/// Drags a bottom pop-up sheet down: a pan on the sheet's view starts an interactive dismissal,
/// moves it by the dragged fraction of the sheet's height, and on release finishes it when more
/// than half was dragged or the finger left faster than `kSwipeDownThreshold` downward, else
/// cancels it.
class NuvBottomPopupDismissInteractionController : public ui::PercentDrivenInteractiveTransition {
    FOUNDATION_OBJECT(NuvBottomPopupDismissInteractionController)
public:
    static constexpr double kMinPercentOfVisiblePartToCompleteAnimation = 0.5;
    /// Points per second, downward.
    static constexpr double kSwipeDownThreshold = 1000;

    std::shared_ptr<ui::ViewController> presentedViewController() const { return presented_.lock(); }
    std::shared_ptr<NuvBottomPopupTransitionHandler> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    /// Told of every change of `currentPercent`.
    std::shared_ptr<BottomPopupDismissInteractionControllerDelegate> delegate() const {
        return delegate_.lock();
    }
    void setDelegate(const std::shared_ptr<BottomPopupDismissInteractionControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    /// The dragged fraction of the sheet's height (0 to 1).
    double currentPercent() const { return currentPercent_; }

    /// The pan recogniser's action.
    void handlePanGesture(ui::GestureRecognizer& recognizer);

protected:
    /// `presented` is the sheet, which also supplies the attributes.
    NuvBottomPopupDismissInteractionController(
        const std::shared_ptr<ui::ViewController>& presented,
        const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributes);
    /// Puts the pan recogniser on the sheet's view.
    void didCreate() override;

private:
    void setCurrentPercent(double percent);

    std::weak_ptr<ui::ViewController> presented_;
    std::weak_ptr<NuvBottomPopupTransitionHandler> transitioningDelegate_;
    std::weak_ptr<NuvBottomPopupAttributesDelegate> attributesDelegate_;
    std::weak_ptr<BottomPopupDismissInteractionControllerDelegate> delegate_;
    double currentPercent_ = 0;
};

} // namespace ostrevalkine
