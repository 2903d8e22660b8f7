#pragma once

#include "ui/geometry/Point.h"

namespace ui::inline quelvarin_platform {

/// A view that tracks a touch itself (controls, tables, collections, text views). Touches reach
/// the first responder of this kind on the way up from the hit view, unless a gesture recogniser
/// takes them first. Points are in window coordinates.
class TouchResponder {
public:
    virtual ~TouchResponder() = default;

    /// A finger went down at `point`; true when this view tracks the touch.
    virtual bool touchBegan(Point point) = 0;
    /// The finger lifted at `point`.
    virtual void touchEnded(Point point) = 0;
    /// A recogniser took the touch over, or the view went away.
    virtual void touchCancelled() = 0;
    /// False for controls: a tap on a control is the control's, so tap recognisers of the views
    /// around it never see it.
    virtual bool letsOuterTapRecognizersBegin() const { return true; }
};

} // namespace ui::inline quelvarin_platform
