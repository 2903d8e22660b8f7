#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace quelvarin {

/// What an `OTPFieldView` asks and tells its host; all on the main thread.
class OTPFieldViewDelegate {
public:
    virtual ~OTPFieldViewDelegate() = default;
    /// A box (0-based index) is about to take the focus; false keeps it out.
    virtual bool shouldBecomeFirstResponderForOTP(int otpTextFieldIndex) = 0;
    /// The current code, after every entry and every clearing.
    virtual void enteredOTP(const std::string& otp) = 0;
    /// True when an entry completes the code (the answer accepts it), false after a clearing
    /// (the answer is ignored).
    virtual bool hasEnteredAllOTP(bool hasEnteredAll) = 0;
};

} // namespace quelvarin
