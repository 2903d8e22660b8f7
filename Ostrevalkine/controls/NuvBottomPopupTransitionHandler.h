#pragma once

#include "Ostrevalkine/controls/BottomPopupDismissInteractionControllerDelegate.h"
#include "foundation/Object.h"
#include "ui/controllers/TransitioningDelegate.h"

#include <memory>

namespace ostrevalkine {

class NuvBottomPopupAttributesDelegate;
class NuvBottomPopupDelegate;
class NuvBottomPopupDismissAnimator;
class NuvBottomPopupDismissInteractionController;
class NuvBottomPopupPresentAnimator;
class NuvBottomPopupPresentationController;

/// The transitioning delegate of a bottom pop-up sheet: hands out its presentation controller,
/// the slide animators and, while a drag runs, the interaction that closes it. The sheet owns it;
/// it refers back to the sheet only weakly.
class NuvBottomPopupTransitionHandler : public foundation::Object,
                                        public ui::TransitioningDelegate,
                                        public BottomPopupDismissInteractionControllerDelegate {
    FOUNDATION_OBJECT(NuvBottomPopupTransitionHandler)
public:
    /// Keeps `delegate` weakly and, when the sheet may be dragged down, installs a new drag
    /// interaction on the sheet's view (the sheet calls this once its view has loaded).
    void attachPopupDelegate(const std::shared_ptr<NuvBottomPopupDelegate>& delegate);

    const std::shared_ptr<NuvBottomPopupPresentAnimator>& presentAnimator() const { return presentAnimator_; }
    const std::shared_ptr<NuvBottomPopupDismissAnimator>& dismissAnimator() const { return dismissAnimator_; }
    /// The drag interaction (none when the sheet cannot be dragged or its view never loaded).
    const std::shared_ptr<NuvBottomPopupDismissInteractionController>& interactionController() const {
        return interactionController_;
    }
    /// The presentation controller of the latest presentation (none before the first).
    const std::shared_ptr<NuvBottomPopupPresentationController>& bottomPopupPresentationController() const {
        return bottomPopupPresentationController_;
    }
    std::shared_ptr<NuvBottomPopupDelegate> popupDelegate() const { return popupDelegate_.lock(); }
    /// True only while a drag drives the dismissal.
    bool isInteractiveDismissStarted() const { return isInteractiveDismissStarted_; }
    void setInteractiveDismissStarted(bool started) { isInteractiveDismissStarted_ = started; }

    std::shared_ptr<ui::PresentationController>
    presentationController(const std::shared_ptr<ui::ViewController>& presented,
                           const std::shared_ptr<ui::ViewController>& presenting,
                           const std::shared_ptr<ui::ViewController>& source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ui::ViewController>& presented,
                                    const std::shared_ptr<ui::ViewController>& presenting,
                                    const std::shared_ptr<ui::ViewController>& source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ui::ViewController>& dismissed) override;
    /// The drag interaction while a drag runs; none otherwise, so other dismissals just animate.
    std::shared_ptr<ui::InteractiveTransitioning>
    interactionControllerForDismissal(const std::shared_ptr<ui::AnimatedTransitioning>& animator) override;

    /// Passes the drag's progress on to the sheet's delegate.
    void dismissInteractionPercentChanged(double oldValue, double newValue) override;

protected:
    /// `popupViewController` is the sheet (a controller with the sheet's attributes).
    NuvBottomPopupTransitionHandler(const std::shared_ptr<ui::ViewController>& popupViewController,
                                    const std::shared_ptr<NuvBottomPopupAttributesDelegate>& attributes);

private:
    std::shared_ptr<NuvBottomPopupPresentAnimator> presentAnimator_;
    std::shared_ptr<NuvBottomPopupDismissAnimator> dismissAnimator_;
    std::shared_ptr<NuvBottomPopupDismissInteractionController> interactionController_;
    std::shared_ptr<NuvBottomPopupPresentationController> bottomPopupPresentationController_;
    std::weak_ptr<ui::ViewController> popupViewController_;
    std::weak_ptr<NuvBottomPopupAttributesDelegate> attributes_;
    std::weak_ptr<NuvBottomPopupDelegate> popupDelegate_;
    bool isInteractiveDismissStarted_ = false;
};

} // namespace ostrevalkine
