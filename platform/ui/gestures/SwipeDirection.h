#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// Directions of a swipe, combinable as flags (values as on the platform).
enum class SwipeDirection : unsigned { right = 1u << 0, left = 1u << 1, up = 1u << 2, down = 1u << 3 };
constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(SwipeDirection set, SwipeDirection direction) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(direction)) != 0;
}

} // namespace ui::inline quelvarin_platform
