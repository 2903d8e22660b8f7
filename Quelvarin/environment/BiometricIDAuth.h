#pragma once

#include "auth/Context.h"
#include "foundation/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quelvarin {

/// What an owner needs to ask the device owner to authenticate: one context for all its
/// evaluations, the prompt's reason text, and one short text per failure. The owner asks the
/// context itself (device-owner policy, `loginReason`) and hands the reply to `handleEvaluation`.
class BiometricIDAuth : public foundation::Object {
    FOUNDATION_OBJECT(BiometricIDAuth)
public:
    using Completion = std::function<void(std::optional<std::string> failure)>;

    /// A new wrapper; its reason is looked up now, in the current language.
    static std::shared_ptr<BiometricIDAuth> create();

    const std::shared_ptr<auth::Context>& context() const { return context_; }
    /// The localised "To view your Card number and CVV".
    std::string loginReason;

    /// Runs `completion` once, asynchronously on the main queue: nothing on success, else the text of
    /// the error's code. Safe to call from the platform's reply queue.
    void handleEvaluation(bool success, std::optional<auth::Error> error, Completion completion) const;
    /// The text of a failure: one per known code, "Face ID/Touch ID may not be configured" otherwise.
    static std::string failureText(const std::optional<auth::Error>& error);

protected:
    BiometricIDAuth();

private:
    std::shared_ptr<auth::Context> context_ = auth::Context::create();
};

} // namespace quelvarin
