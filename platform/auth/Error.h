#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace auth::inline quelvarin_platform {

/// The platform's authentication error codes.
enum class ErrorCode : int {
    authenticationFailed = -1,
    userCancel = -2,
    userFallback = -3,
    systemCancel = -4,
    passcodeNotSet = -5,
    biometryNotAvailable = -6,
    biometryNotEnrolled = -7,
    biometryLockout = -8,
    appCancel = -9,
    invalidContext = -10,
    notInteractive = -1004,
};

/// Why an evaluation failed or cannot run. `code` is a raw code so that a code this list does not
/// name can still be carried and told apart.
struct Error {
    int code = 0;
    std::string localizedDescription;

    /// The error of a named code, with its description.
    static Error make(ErrorCode code);
    /// The error of any raw code; one that is not named gets a generic description.
    static Error make(int code);
    bool is(ErrorCode other) const { return code == static_cast<int>(other); }
    bool operator==(const Error&) const = default;
};

} // namespace auth::inline quelvarin_platform
