#pragma once

#include "Quelvarin/models/AuthenticationModelResponse.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class ViewController;
}

namespace quelvarin {

class BiometricIDAuth;

/// What a screen lends the authentication steps of one of its actions.
struct AuthenticationStepHooks {
    /// The screen that shows the 2-second failure alerts; the steps stop once it is gone.
    std::weak_ptr<ui::ViewController> screen;
    /// The screen's device-owner wrapper: its context evaluates, its reason is the prompt's text.
    std::shared_ptr<BiometricIDAuth> bioMetricAuth;
    /// Has the card service send a one-time password ("generateOTP") for the step; reports whether one
    /// was sent.
    std::function<void(std::function<void(bool sent)>)> sendCode;
    /// Shows the one-time-password pop-up; reports the code typed ("" when it was closed).
    std::function<void(std::function<void(const std::string& code)>)> askCode;
};

/// Hooks that reach `screen` weakly (nothing happens once it is gone): `sendCode` and `askCode` run
/// on the screen for the one-time-password step.
template <class Screen>
AuthenticationStepHooks
screenStepHooks(const std::shared_ptr<Screen>& screen, std::shared_ptr<BiometricIDAuth> bioMetricAuth,
                std::function<void(Screen&, std::function<void(bool)>)> sendCode,
                std::function<void(Screen&, std::function<void(const std::string&)>)> askCode) {
    const std::weak_ptr<Screen> weakScreen = screen;
    return {screen, std::move(bioMetricAuth),
            [weakScreen, sendCode = std::move(sendCode)](std::function<void(bool)> sent) {
                if (const auto strong = weakScreen.lock()) {
                    sendCode(*strong, std::move(sent));
                }
            },
            [weakScreen, askCode = std::move(askCode)](std::function<void(const std::string&)> typed) {
                if (const auto strong = weakScreen.lock()) {
                    askCode(*strong, std::move(typed));
                }
            }};
}

/// Runs the configured steps of an action in list order, each after the previous one succeeded: a
/// one-time password (sent by the card service, typed in the pop-up and checked by nobody here) or
/// a device-owner authentication. `completion` gets true and the last code typed ("" without an OTP
/// step) once every step passed, or false and "" at the first failure. An empty list, or a step of
/// no known type, counts as a failure, so that the action's switch returns to where it was.
///
/// `reason` replaces the prompt's text before each device-owner step ("To Validate" when empty);
/// without one the wrapper's own reason stays.
void confirmAuthenticationSteps(std::vector<AuthenticationModelResponse> steps,
                                std::optional<std::string> reason, AuthenticationStepHooks hooks,
                                std::function<void(bool confirmed, const std::string& code)> completion);

} // namespace quelvarin
