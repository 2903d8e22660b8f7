/*
 * Supplies the shared authenticator slot. Its default authenticator answers each availability
 * query and each authentication attempt with an error chosen by the policy.
 */
#include "auth/Authenticator.h"

#include "foundation/Shared.h"

namespace auth::inline quelvarin_platform {

namespace {

// The stand-in for a device without any owner authentication set up.
class UnavailableAuthenticator final : public Authenticator {
    FOUNDATION_OBJECT(UnavailableAuthenticator)
public:
    // The biometric policy reports that biometry is not available; every other policy reports that
    // no passcode is set.
    std::optional<Error> availability(Policy policy) override {
        return Error::make(policy == Policy::deviceOwnerAuthenticationWithBiometrics
                               ? ErrorCode::biometryNotAvailable
                               : ErrorCode::passcodeNotSet);
    }
    // Completes at once, on the caller's thread, with failure and the error that availability
    // gives. The reason string and ticket are unused.
    void authenticate(Policy policy, const std::string&, Ticket, Completion completion) override {
        completion(false, availability(policy));
    }
    // No request is ever pending, so there is nothing to withdraw.
    void withdraw(Ticket) override {}

protected:
    UnavailableAuthenticator() = default;
};

} // namespace

std::shared_ptr<Authenticator>& Authenticator::shared() {
    static foundation::SharedSlot<Authenticator> slot(
        [] { return foundation::make<UnavailableAuthenticator>(); });
    return slot.get();
}

} // namespace auth::inline quelvarin_platform
