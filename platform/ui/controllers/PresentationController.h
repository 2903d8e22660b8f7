#pragma once

#include "foundation/Object.h"
#include "ui/controllers/PresentationTypes.h"
#include "ui/geometry/Rect.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class View;
class ViewController;

/// Manages one presentation on screen: the container view the presented view lives in, the frame
/// it gets there, and hooks around the presentation and dismissal transitions (where extra views,
/// such as a dimming view, come and go). Subclass it for a custom presentation and hand it out from
/// a transitioning delegate; built-in styles get this base.
class PresentationController : public foundation::Object {
    FOUNDATION_OBJECT(PresentationController)
public:
    /// Page and form sheets leave this many points free at the top of the window.
    static constexpr double sheetTopInset = 40;

    std::shared_ptr<ViewController> presentedViewController() const { return presented_.lock(); }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
    /// The view the presentation happens in (set when the presentation starts).
    std::shared_ptr<View> containerView() const { return container_.lock(); }
    /// The view that is animated into the container: the presented controller's view.
    virtual std::shared_ptr<View> presentedView() const;
    /// The style the presented controller had when the presentation started.
    ModalPresentationStyle presentationStyle() const { return style_; }

    /// Where the presented view sits in the container: the container's bounds (below the top inset
    /// for sheets).
    virtual Rect frameOfPresentedViewInContainerView() const;
    /// Whether the presenter's view is hidden once the presentation ends (full screen only).
    virtual bool shouldRemovePresentersView() const;
    virtual void presentationTransitionWillBegin() {}
    virtual void presentationTransitionDidEnd(bool completed) { (void)completed; }
    virtual void dismissalTransitionWillBegin() {}
    virtual void dismissalTransitionDidEnd(bool completed) { (void)completed; }
    /// Around each layout pass of the container view.
    virtual void containerViewWillLayoutSubviews() {}
    virtual void containerViewDidLayoutSubviews() {}

protected:
    /// `presenting` may be null: the presentation fills it in when it starts.
    PresentationController(const std::shared_ptr<ViewController>& presented,
                           const std::shared_ptr<ViewController>& presenting);

private:
    friend class ModalTransition;

    std::weak_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    std::weak_ptr<View> container_;
    ModalPresentationStyle style_ = ModalPresentationStyle::fullScreen;
};

} // namespace ui::inline quelvarin_platform
