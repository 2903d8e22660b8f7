#pragma once

#include "dispatch/RequiresCpp20.h"

namespace auth::inline quelvarin_platform {

/// What an evaluation asks of the device owner (raw values as on the platform).
enum class Policy : int {
    /// Biometrics only.
    deviceOwnerAuthenticationWithBiometrics = 1,
    /// Biometrics, with the device passcode as the fallback.
    deviceOwnerAuthentication = 2,
};

} // namespace auth::inline quelvarin_platform
