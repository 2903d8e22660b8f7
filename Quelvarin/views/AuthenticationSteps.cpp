/*
 * Runs an action's authentication steps one at a time and reports the outcome through one
 * completion. The state lives in a shared `StepRun` that every asynchronous callback captures, so
 * it lasts until the last callback returns. `runStep` dispatches on the front step's type.
 * `runCodeStep` and `runDeviceOwnerStep` each end in `fail` or `passStep`. `passStep` drops the
 * finished step and runs the next one, or completes with success.
 */
#include "Quelvarin/views/AuthenticationSteps.h"

#include "Quelvarin/environment/BiometricIDAuth.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "auth/Context.h"
#include "foundation/Console.h"
#include "ui/controllers/ViewController.h"

namespace quelvarin {

namespace {

using Completion = std::function<void(bool, const std::string&)>;

struct StepRun {
    // The front entry is always the step in progress; each step is erased once it passes.
    std::vector<AuthenticationModelResponse> steps;
    std::optional<std::string> reason;
    AuthenticationStepHooks hooks;
    Completion completion;
    /// The last code typed; the completion receives it.
    std::string otpHolder;
};

void runStep(std::shared_ptr<StepRun> run);

void fail(const StepRun& run) {
    // A failure always reports false with an empty code, even after an earlier OTP step stored
    // one.
    if (run.completion) {
        run.completion(false, "");
    }
}

// A step passed: the next one runs, or the action is confirmed.
void passStep(std::shared_ptr<StepRun> run) {
    // A size of 1 or less means the step that just passed was the last one. With two steps, the
    // first pass sees size 2, erases it and runs the second; the second pass sees size 1 and
    // completes.
    if (run->steps.size() <= 1) {
        foundation::print("Equal acount ");
        if (run->completion) {
            run->completion(true, run->otpHolder);
        }
        return;
    }
    run->steps.erase(run->steps.begin());
    runStep(std::move(run));
}

void runCodeStep(std::shared_ptr<StepRun> run) {
    // Both hooks are checked before anything is sent, so a run missing either one fails without
    // asking the service.
    if (!run->hooks.sendCode || !run->hooks.askCode) {
        fail(*run);
        return;
    }
    // A reply that sent no code has said so on the console already.
    run->hooks.sendCode([run](bool sent) {
        if (!sent) {
            fail(*run);
            return;
        }
        run->hooks.askCode([run](const std::string& code) {
            // The code is compared with nothing: the service has no operation that checks it.
            foundation::print("completion on otpview" + std::string(code.size(), '*'));
            // An empty code means the pop-up was closed, so the run fails.
            if (code.empty()) {
                fail(*run);
                return;
            }
            // The code is kept so that the completion receives it after any later device-owner
            // steps.
            run->otpHolder = code;
            passStep(run);
        });
    });
}

void runDeviceOwnerStep(std::shared_ptr<StepRun> run) {
    // A screen that is gone, or a missing wrapper, fails the step.
    const auto screen = run->hooks.screen.lock();
    const auto& wrapper = run->hooks.bioMetricAuth;
    if (!screen || !wrapper) {
        fail(*run);
        return;
    }
    // The wrapper's prompt is changed only when a reason was given.
    if (run->reason) {
        wrapper->loginReason = run->reason->empty() ? "To Validate" : *run->reason;
    }
    const auto& context = wrapper->context();
    // Without device-owner authentication available, the step shows a 2-second alert and fails
    // before prompting.
    if (!context->canEvaluatePolicy(auth::Policy::deviceOwnerAuthentication)) {
        showAlert(screen, "Touch ID not available", 2);
        fail(*run);
        return;
    }
    context->evaluatePolicy(auth::Policy::deviceOwnerAuthentication, wrapper->loginReason,
                            [run](bool success, auto error) {
                                run->hooks.bioMetricAuth->handleEvaluation(
                                    success, error, [run](std::optional<std::string> failure) {
                                        // If the screen is gone by the time the evaluation
                                        // answers, the run stops here and the completion is never
                                        // called.
                                        const auto strong = run->hooks.screen.lock();
                                        if (!strong) {
                                            return;
                                        }
                                        if (failure) {
                                            showAlert(strong, *failure, 2);
                                            fail(*run);
                                            return;
                                        }
                                        foundation::print("Bio Auth Success....");
                                        passStep(run);
                                    });
                            });
}

void runStep(std::shared_ptr<StepRun> run) {
    if (run->steps.empty() || !run->steps.front().authType) {
        fail(*run);
        return;
    }
    // Only `otp` takes the code path; every other type present takes the device-owner path.
    if (*run->steps.front().authType == AuthType::otp) {
        runCodeStep(std::move(run));
    } else {
        runDeviceOwnerStep(std::move(run));
    }
}

} // namespace

void confirmAuthenticationSteps(std::vector<AuthenticationModelResponse> steps,
                                std::optional<std::string> reason, AuthenticationStepHooks hooks,
                                Completion completion) {
    // `otpHolder` starts empty, so a run with no OTP step completes with "".
    runStep(std::make_shared<StepRun>(
        StepRun{std::move(steps), std::move(reason), std::move(hooks), std::move(completion), {}}));
}

} // namespace quelvarin
