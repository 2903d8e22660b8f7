#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// The physical orientation of the device, as its motion sensors report it.
enum class DeviceOrientation {
    unknown,
    portrait,
    portraitUpsideDown,
    landscapeLeft,
    landscapeRight,
    faceUp,
    faceDown,
};

/// Portrait either way up.
constexpr bool isPortrait(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::portrait || orientation == DeviceOrientation::portraitUpsideDown;
}

/// Landscape to either side.
constexpr bool isLandscape(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::landscapeLeft ||
           orientation == DeviceOrientation::landscapeRight;
}

} // namespace ui::inline quelvarin_platform
