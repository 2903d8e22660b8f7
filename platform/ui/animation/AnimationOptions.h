#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// Options of an animation or transition, combinable as flags (values as on the platform).
enum class AnimationOptions : unsigned {
    none = 0,
    layoutSubviews = 1 << 0,
    allowUserInteraction = 1 << 1,
    beginFromCurrentState = 1 << 2,
    repeat = 1 << 3,
    autoreverse = 1 << 4,
    curveEaseInOut = 0,
    curveEaseIn = 1 << 16,
    curveEaseOut = 2 << 16,
    curveLinear = 3 << 16,
    transitionFlipFromLeft = 1 << 20,
    transitionFlipFromRight = 2 << 20,
    transitionCurlUp = 3 << 20,
    transitionCurlDown = 4 << 20,
    transitionCrossDissolve = 5 << 20,
    transitionFlipFromTop = 6 << 20,
    transitionFlipFromBottom = 7 << 20,
};
constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b) {
    return static_cast<AnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
/// True when every bit of `flag` is set in `set` (curves and transitions compare their field).
constexpr bool contains(AnimationOptions set, AnimationOptions flag) {
    const auto bits = static_cast<unsigned>(flag);
    if ((bits & (0xFu << 16)) != 0) {
        return ((static_cast<unsigned>(set) >> 16) & 0xF) == bits >> 16;
    }
    if ((bits & (0xFu << 20)) != 0) {
        return ((static_cast<unsigned>(set) >> 20) & 0xF) == bits >> 20;
    }
    return (static_cast<unsigned>(set) & bits) == bits;
}

} // namespace ui::inline quelvarin_platform
