/*
 * Maps error codes to descriptions. Both `make` overloads end in a linear scan of the eleven-entry
 * table, and a code missing from it still yields an `Error` that keeps the raw code and gets a
 * generic text.
 */
#include "auth/Error.h"

#include <array>
#include <utility>

namespace auth::inline quelvarin_platform {

namespace {
constexpr std::array<std::pair<ErrorCode, const char*>, 11> descriptions{{
    {ErrorCode::authenticationFailed, "The device owner could not be verified."},
    {ErrorCode::userCancel, "Authentication was cancelled by the user."},
    {ErrorCode::userFallback, "The user chose to enter the password instead."},
    {ErrorCode::systemCancel, "Authentication was cancelled by the system."},
    {ErrorCode::passcodeNotSet, "No passcode is set on this device."},
    {ErrorCode::biometryNotAvailable, "Biometric authentication is not available on this device."},
    {ErrorCode::biometryNotEnrolled, "No biometric identity is enrolled."},
    {ErrorCode::biometryLockout, "Biometric authentication is locked after too many failed attempts."},
    {ErrorCode::appCancel, "Authentication was cancelled by the application."},
    {ErrorCode::invalidContext, "The authentication context is no longer valid."},
    {ErrorCode::notInteractive, "Authentication needs an interaction that is not allowed."},
}};
} // namespace

Error Error::make(ErrorCode code) {
    // Forwards the enum's raw value, so named and raw codes share one lookup.
    return make(static_cast<int>(code));
}

Error Error::make(int code) {
    for (const auto& [known, text] : descriptions) {
        if (static_cast<int>(known) == code) {
            return {code, text};
        }
    }
    // An unnamed code such as -42 gives "Authentication failed with error -42.".
    return {code, "Authentication failed with error " + std::to_string(code) + "."};
}

} // namespace auth::inline quelvarin_platform
