// The issuer's one-time passwords: each is good on the session it was sent for, once, while the
// cardholder's countdown runs, and for a few tries only.

#include "cardservice/Issuer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cardservice {

namespace {

/// As long as the code pop-up counts down before it offers a new code.
constexpr auto kOtpLifetime = std::chrono::seconds(180);
/// Wrong codes a session may try before its codes are withdrawn.
constexpr int kMaximumOtpAttempts = 3;

} // namespace

bool Issuer::useOtp(const std::string& otp) {
    const auto sent = sentOtps_.find(otp);
    const auto& outstanding = state_.outstandingOtps;
    if (!otp.empty() && sent != sentOtps_.end() && sent->second.sessionId == sessionId_ &&
        std::find(outstanding.begin(), outstanding.end(), otp) != outstanding.end()) {
        withdrawOtp(otp);
        return true;
    }
    if (otp.empty()) {
        return false;
    }
    std::vector<std::string> exhausted;
    for (auto& [code, record] : sentOtps_) {
        if (record.sessionId == sessionId_ && ++record.wrongAttempts >= kMaximumOtpAttempts) {
            exhausted.push_back(code);
        }
    }
    for (const auto& code : exhausted) {
        withdrawOtp(code);
    }
    return false;
}

void Issuer::withdrawExpiredOtps() {
    std::vector<std::string> expired;
    for (const auto& [code, record] : sentOtps_) {
        if (now_ - record.sentAt >= kOtpLifetime) {
            expired.push_back(code);
        }
    }
    for (const auto& code : expired) {
        withdrawOtp(code);
    }
}

void Issuer::withdrawOtp(const std::string& code) {
    std::erase(state_.outstandingOtps, code);
    sentOtps_.erase(code);
}

} // namespace cardservice
