#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// The events a control reports, combinable as flags (values as on the platform).
enum class ControlEvents : unsigned {
    none = 0,
    touchDown = 1u << 0,
    touchDownRepeat = 1u << 1,
    touchDragInside = 1u << 2,
    touchDragOutside = 1u << 3,
    touchDragEnter = 1u << 4,
    touchDragExit = 1u << 5,
    touchUpInside = 1u << 6,
    touchUpOutside = 1u << 7,
    touchCancel = 1u << 8,
    valueChanged = 1u << 12,
    primaryActionTriggered = 1u << 13,
    editingDidBegin = 1u << 16,
    editingChanged = 1u << 17,
    editingDidEnd = 1u << 18,
    editingDidEndOnExit = 1u << 19,
    allTouchEvents = 0x0FFFu,
    allEditingEvents = 0xF0000u,
    allEvents = 0xFFFFFFFFu,
};
constexpr ControlEvents operator|(ControlEvents a, ControlEvents b) {
    return static_cast<ControlEvents>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr ControlEvents operator&(ControlEvents a, ControlEvents b) {
    return static_cast<ControlEvents>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
/// True when the two sets share an event.
constexpr bool intersects(ControlEvents a, ControlEvents b) {
    return (a & b) != ControlEvents::none;
}

/// A control's state, combinable as flags; `normal` is the empty set.
enum class ControlState : unsigned {
    normal = 0,
    highlighted = 1u << 0,
    disabled = 1u << 1,
    selected = 1u << 2
};
constexpr ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(ControlState set, ControlState flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

/// Where a control puts its content horizontally (values as on the platform).
enum class ContentHorizontalAlignment {
    center = 0,
    left = 1,
    right = 2,
    fill = 3,
    leading = 4,
    trailing = 5
};
/// Where a control puts its content vertically.
enum class ContentVerticalAlignment { center = 0, top = 1, bottom = 2, fill = 3 };

} // namespace ui::inline quelvarin_platform
