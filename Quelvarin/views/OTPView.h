#pragma once

#include "Quelvarin/views/OTPFieldViewDelegate.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace foundation::inline quelvarin_platform {
class Timer;
}
namespace ui::inline quelvarin_platform {
class Button;
class Label;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

class OTPFieldView;

/// The pop-up in which the cardholder types a one-time password: six boxes, a 180-second countdown
/// before a resend is offered, proceed and close. It hands the typed code to `onClick` and neither
/// checks it nor sends it. Made only from the framework nib "OTPView"; its owner lays it over its
/// view, sets the callbacks and removes it when done.
class OTPView : public ui::View, public OTPFieldViewDelegate {
    FOUNDATION_OBJECT(OTPView)
public:
    static constexpr const char* nibName = "OTPView";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// Seconds of the countdown before a resend is offered.
    static constexpr int countdownSeconds = 180;

    /// The first top-level object of the nib "OTPView" when it is an `OTPView`; null otherwise.
    static std::shared_ptr<OTPView> loadFromNib(const std::shared_ptr<foundation::Object>& owner);

    /// Runs with the code when the proceed button is tapped ("" when nothing was reported).
    std::function<void(const std::string&)> onClick;
    /// Runs when the resend button is tapped, to ask for a new code; the owner tells `resent` whether
    /// one went out. Only a new code starts the countdown again; without one the resend button is
    /// offered again at once.
    std::function<void(std::function<void(bool sent)> resent)> onResendOTPClick;
    std::function<void()> onClose;

    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ui::Button> verifyBtn;
    std::weak_ptr<OTPFieldView> otpView;
    std::weak_ptr<ui::Button> resendBtn;
    std::weak_ptr<ui::Button> closeBtn;
    std::weak_ptr<ui::Label> expireLblTimer;

    /// Seconds left in the countdown.
    int totalTime() const { return totalTime_; }

    void proceedActions(ui::Button& sender);
    void resendActn(ui::Button& sender);
    void closeAction(ui::Button& sender);

    bool shouldBecomeFirstResponderForOTP(int otpTextFieldIndex) override;
    void enteredOTP(const std::string& otp) override;
    bool hasEnteredAllOTP(bool hasEnteredAll) override;

    /// Styles the field and buttons, builds the boxes on the next turn and starts the countdown.
    void awakeFromNib() override;

    ~OTPView() override;

protected:
    OTPView() = default;
    void layoutSubviews() override;

private:
    void startCountdown();
    void showRemainingTime();
    void updateTime();

    std::shared_ptr<foundation::Timer> countdownTimer_;
    int totalTime_ = countdownSeconds;
    std::optional<std::string> otpNumbers_;
};

} // namespace quelvarin
