/*
 * Keeps a control's enabled, selected and highlighted flags, its action list and touch tracking.
 * The input dispatcher calls touchBegan, then touchEnded or touchCancelled; these set the
 * highlight through the virtual setter so subclasses restyle, and report events through
 * sendActions, with a tap inside routed through the overridable didTapInside. Each target pairs an
 * id with an event mask and an action, and every query and dispatch filters the list by mask
 * intersection.
 */
#include "ui/controls/Control.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling drops any touch in progress and the highlight by writing the fields directly, not
    // through setHighlighted, so a later touchEnded is ignored.
    if (!enabled) {
        tracking_ = false;
        highlighted_ = false;
    }
}

void Control::setSelected(bool selected) {
    selected_ = selected;
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
}

// Flags combine: highlighted and selected give 1 | 4 = 5; none set gives normal (0).
ControlState Control::state() const {
    ControlState state = ControlState::normal;
    if (highlighted_) {
        state = state | ControlState::highlighted;
    }
    if (!enabled_) {
        state = state | ControlState::disabled;
    }
    if (selected_) {
        state = state | ControlState::selected;
    }
    return state;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

ContentHorizontalAlignment Control::effectiveContentHorizontalAlignment() const {
    const bool rightToLeft =
        effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
    // Leading means left in left-to-right layout and right in right-to-left, trailing the
    // opposite; other values pass through unchanged.
    switch (horizontalAlignment_) {
    case ContentHorizontalAlignment::leading:
        return rightToLeft ? ContentHorizontalAlignment::right : ContentHorizontalAlignment::left;
    case ContentHorizontalAlignment::trailing:
        return rightToLeft ? ContentHorizontalAlignment::left : ContentHorizontalAlignment::right;
    default:
        return horizontalAlignment_;
    }
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

Control::TargetId Control::addTarget(Action action, ControlEvents events) {
    // Returns 0 for an empty action or no events; ids start at 1, so 0 never names a registered
    // action.
    if (!action || events == ControlEvents::none) {
        return 0;
    }
    const TargetId id = nextTargetId_++;
    targets_.push_back({id, events, std::move(action)});
    return id;
}

void Control::removeTarget(TargetId id) {
    std::erase_if(targets_, [id](const Target& target) { return target.id == id; });
}

void Control::removeTargets(ControlEvents events) {
    for (auto& target : targets_) {
        // Clears only the given bits: an action on touchDown | touchUpInside keeps touchUpInside
        // after removeTargets(touchDown).
        target.events =
            static_cast<ControlEvents>(static_cast<unsigned>(target.events) & ~static_cast<unsigned>(events));
    }
    std::erase_if(targets_, [](const Target& target) { return target.events == ControlEvents::none; });
}

ControlEvents Control::allControlEvents() const {
    ControlEvents all = ControlEvents::none;
    for (const auto& target : targets_) {
        all = all | target.events;
    }
    return all;
}

std::size_t Control::targetCount(ControlEvents events) const {
    return static_cast<std::size_t>(
        std::count_if(targets_.begin(), targets_.end(),
                      [events](const Target& target) { return intersects(target.events, events); }));
}

void Control::sendActions(ControlEvents events) {
    // Keeps the control alive while actions run, even if one releases its other owners.
    const auto keep = sharedAs<Control>();
    // Iterates a copy so actions may add or remove targets; ones added now are absent from the
    // copy and wait for the next event.
    const auto targets = targets_;
    for (const auto& target : targets) {
        // An action removed by an earlier one in the same round no longer runs.
        const bool stillRegistered = std::any_of(
            targets_.begin(), targets_.end(), [&](const Target& current) { return current.id == target.id; });
        if (stillRegistered && intersects(target.events, events)) {
            target.action(*this);
        }
    }
}

bool Control::touchBegan(Point point) {
    (void)point;
    // Returning false declines the touch while disabled.
    if (!enabled_) {
        return false;
    }
    tracking_ = true;
    setHighlighted(true);
    sendActions(ControlEvents::touchDown);
    return true;
}

void Control::touchEnded(Point point) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // The highlight is cleared before any action runs, so actions see the unhighlighted state.
    setHighlighted(false);
    // The inside test on the converted point decides between a tap and touch-up-outside.
    if (pointInside(convertFrom(point, nullptr))) {
        didTapInside();
    } else {
        sendActions(ControlEvents::touchUpOutside);
    }
}

void Control::touchCancelled() {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    setHighlighted(false);
    sendActions(ControlEvents::touchCancel);
}

void Control::didTapInside() {
    sendActions(ControlEvents::touchUpInside);
}

std::shared_ptr<View> Control::hitTest(Point point) {
    // A disabled control answers nullptr, so the touch goes to the views behind it.
    return enabled_ ? View::hitTest(point) : nullptr;
}

std::vector<std::string> Control::dumpAttributes() const {
    auto attributes = View::dumpAttributes();
    // Only flags differing from their defaults are listed.
    if (!enabled_) {
        attributes.push_back("enabled=false");
    }
    if (selected_) {
        attributes.push_back("selected");
    }
    return attributes;
}

} // namespace ui::inline quelvarin_platform
