#pragma once

#include "auth/Error.h"
#include "auth/Policy.h"
#include "foundation/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace auth::inline quelvarin_platform {

/// Whatever actually asks the device owner: the demo host asks at the terminal, tests script the
/// answers. Every `Context` goes through the one installed in `shared()`. A prompt is modal: while
/// one is up, the application's windows take no touches (`Context` tells the application).
class Authenticator : public foundation::Object {
public:
    /// How an evaluation ended; may be called from any thread, exactly once.
    using Completion = std::function<void(bool success, std::optional<Error> error)>;
    /// Names one prompt, so that it can be withdrawn.
    using Ticket = std::uint64_t;

    /// The installed authenticator. Without one, every policy is unavailable (no passcode set, no
    /// biometry), as on a device whose owner set up nothing. Assign to install; null restores that.
    static std::shared_ptr<Authenticator>& shared();

    /// Nothing when `policy` can be evaluated now; otherwise why not.
    virtual std::optional<Error> availability(Policy policy) = 0;
    /// Shows the prompt `ticket` with `reason` and reports the owner's answer through `completion`.
    virtual void authenticate(Policy policy, const std::string& reason, Ticket ticket,
                              Completion completion) = 0;
    /// Takes the prompt `ticket` down unanswered (its completion is dropped); nothing when it is
    /// no longer up.
    virtual void withdraw(Ticket ticket) = 0;

protected:
    Authenticator() = default;
};

} // namespace auth::inline quelvarin_platform
