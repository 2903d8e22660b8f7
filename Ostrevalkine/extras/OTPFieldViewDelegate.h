#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace ostrevalkine {

class OTPFieldView;

/// What an `OTPFieldView` asks and tells its host; all on the main thread.
class OTPFieldViewDelegate {
public:
    virtual ~OTPFieldViewDelegate() = default;
    /// A box (0-based index) is about to take the cursor; false keeps it out.
    virtual bool shouldBecomeFirstResponderForOTP(int otpTextFieldIndex) = 0;
    /// The complete code, once the entries add up to the field's count.
    virtual void enteredOTP(OTPFieldView& fieldView, const std::string& otp) = 0;
    /// True right after `enteredOTP` (the answer accepts the code or rejects it), false after every
    /// deletion (the answer is ignored).
    virtual bool hasEnteredAllOTP(OTPFieldView& fieldView, bool hasEnteredAll) = 0;
};

} // namespace ostrevalkine
