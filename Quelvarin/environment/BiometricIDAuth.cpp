#include "Quelvarin/environment/BiometricIDAuth.h"

#include "Quelvarin/environment/LocalizedBundle.h"
#include "dispatch/RunLoop.h"

#include <utility>

namespace quelvarin {

namespace {
struct FailureText {
    auth::ErrorCode code;
    const char* text;
};

constexpr FailureText failureTexts[] = {
    {auth::ErrorCode::authenticationFailed, "There was a problem verifying your identity."},
    {auth::ErrorCode::userCancel, "You pressed cancel."},
    {auth::ErrorCode::userFallback, "You pressed password."},
    {auth::ErrorCode::biometryNotAvailable, "Face ID/Touch ID is not available."},
    {auth::ErrorCode::biometryNotEnrolled, "Face ID/Touch ID is not set up."},
    {auth::ErrorCode::biometryLockout, "Face ID/Touch ID is locked."},
};
constexpr const char* otherFailure = "Face ID/Touch ID may not be configured";
} // namespace

BiometricIDAuth::BiometricIDAuth()
    : loginReason(localizedTextUntold("To view your Card number and CVV")) {}

std::shared_ptr<BiometricIDAuth> BiometricIDAuth::create() {
    return foundation::make<BiometricIDAuth>();
}

std::string BiometricIDAuth::failureText(const std::optional<auth::Error>& error) {
    if (error) {
        for (const auto& entry : failureTexts) {
            if (error->is(entry.code)) {
                return entry.text;
            }
        }
    }
    return otherFailure;
}

void BiometricIDAuth::handleEvaluation(bool success, std::optional<auth::Error> error,
                                       Completion completion) const {
    std::optional<std::string> failure = success ? std::nullopt : std::optional(failureText(error));
    dispatch::main().post([completion = std::move(completion), failure = std::move(failure)] {
        if (completion) {
            completion(failure);
        }
    });
}

} // namespace quelvarin
