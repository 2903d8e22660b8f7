#pragma once

#include "ui/controls/ControlTypes.h"
#include "ui/gestures/TouchResponder.h"
#include "ui/view/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

/// Base of the views that report user input as events (buttons, switches, text fields, pickers).
/// Actions are kept per event and run in the order they were added. Programmatic changes send
/// nothing; user input does. A disabled control takes no touches: they fall through to what is
/// behind it.
class Control : public View, public TouchResponder {
    FOUNDATION_OBJECT(Control)
public:
    using Action = std::function<void(Control& sender)>;
    using TargetId = std::uint64_t;

    bool isEnabled() const { return enabled_; }
    /// Subclasses override to restyle; they call the base first.
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    /// The flags of the three states above (`normal` when none holds).
    ControlState state() const;
    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    /// Leading and trailing resolved against the layout direction (left, right, center or fill).
    ContentHorizontalAlignment effectiveContentHorizontalAlignment() const;
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    /// Runs `action` for each of `events`; the id removes it again.
    TargetId addTarget(Action action, ControlEvents events);
    /// The platform's target-action pair: `target` is held weakly and the action does nothing
    /// once it is gone (so a view may target its owner without a cycle).
    template <class T, class Sender>
    TargetId addTarget(const std::shared_ptr<T>& target, void (T::*method)(Sender&), ControlEvents events) {
        return addTarget(
            [weak = std::weak_ptr<T>(target), method](Control& sender) {
                auto strong = weak.lock();
                auto* typed = dynamic_cast<Sender*>(&sender);
                if (strong && typed) {
                    ((*strong).*method)(*typed);
                }
            },
            events);
    }
    template <class T>
    TargetId addTarget(const std::shared_ptr<T>& target, void (T::*method)(), ControlEvents events) {
        return addTarget(
            [weak = std::weak_ptr<T>(target), method](Control&) {
                if (auto strong = weak.lock()) {
                    ((*strong).*method)();
                }
            },
            events);
    }
    /// Removes one action.
    void removeTarget(TargetId id);
    /// Takes `events` out of every action (the action goes when it has no event left).
    void removeTargets(ControlEvents events = ControlEvents::allEvents);
    /// The events that have at least one action.
    ControlEvents allControlEvents() const;
    /// How many actions run for any of `events`.
    std::size_t targetCount(ControlEvents events) const;
    /// Runs the actions registered for any of `events`, in the order they were added. The control
    /// stays alive while they run; actions added meanwhile wait for the next event.
    void sendActions(ControlEvents events);

    // Touch tracking (the input dispatcher calls these).
    bool touchBegan(Point point) override;
    void touchEnded(Point point) override;
    void touchCancelled() override;
    bool letsOuterTapRecognizersBegin() const override { return false; }

    std::shared_ptr<View> hitTest(Point point) override;
    std::vector<std::string> dumpAttributes() const override;

protected:
    Control() = default;
    explicit Control(const Rect& frame)
        : View(frame) {}

    /// A touch lifted inside the control: the user's tap. Sends touch-up-inside; subclasses add
    /// their own reaction (a switch flips, a text field begins editing).
    virtual void didTapInside();

private:
    struct Target {
        TargetId id = 0;
        ControlEvents events = ControlEvents::none;
        Action action;
    };

    std::vector<Target> targets_;
    TargetId nextTargetId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::center;
};

} // namespace ui::inline quelvarin_platform
