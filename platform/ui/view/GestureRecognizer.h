#pragma once

#include "foundation/Object.h"
#include "ui/geometry/Point.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

class View;

/// Base of the gesture recognisers: the link to the view it is attached to, enabled state, the
/// state machine and the actions fired on its transitions. Concrete recognisers (tap, long press,
/// swipe, pan) derive from it and are driven through the window's hit test.
class GestureRecognizer : public foundation::Object {
    FOUNDATION_OBJECT(GestureRecognizer)
public:
    enum class State { possible = 0, began, changed, ended, cancelled, failed };
    static constexpr State recognized = State::ended;
    using Action = std::function<void(GestureRecognizer&)>;

    /// The view it is attached to (null before `addGestureRecognizer` or after removal).
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    State state() const { return state_; }
    /// Actions run, in the order added, on began, changed, ended and cancelled.
    void addTarget(Action action) { actions_.push_back(std::move(action)); }
    /// Where the gesture is, in `view`'s coordinates (the window's when null).
    virtual Point location(const std::shared_ptr<View>& view) const;

    /// Moves the state machine and fires the actions (recognisers and the event generator call it).
    void setState(State state);
    /// Sets the gesture's location, in window coordinates.
    void setLocationInWindow(Point point) { locationInWindow_ = point; }

protected:
    GestureRecognizer() = default;
    /// Called after the view link changed.
    virtual void didAttach() {}

private:
    friend class View;
    void attach(const std::weak_ptr<View>& view) {
        view_ = view;
        didAttach();
    }

    std::weak_ptr<View> view_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    State state_ = State::possible;
    std::vector<Action> actions_;
    Point locationInWindow_;
};

} // namespace ui::inline quelvarin_platform
