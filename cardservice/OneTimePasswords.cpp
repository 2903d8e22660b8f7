#include "cardservice/OneTimePasswords.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace cardservice {

namespace {

/// As long as the code pop-up counts down before it offers a new code.
constexpr auto kLifetime = std::chrono::seconds(180);
/// Codes sent for the card: a cardholder asks for one per action and a resend or two.
constexpr std::size_t kSendLimit = 5;
constexpr auto kSendSpan = std::chrono::minutes(10);
/// Wrong codes for the card before codes are refused unjudged: a typo or two is forgiven, a
/// guesser gets five tries in a quarter of an hour.
constexpr std::size_t kWrongLimit = 5;
constexpr auto kWrongSpan = std::chrono::minutes(15);

bool sameCode(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

OneTimePasswords::OneTimePasswords()
    : sendings_(kSendLimit, kSendSpan)
    , wrongCodes_(kWrongLimit, kWrongSpan) {}

OneTimePasswords::Hold OneTimePasswords::hold(Clock::time_point now) const {
    if (!wrongCodes_.allows(now)) {
        return Hold::TooManyWrong;
    }
    return sendings_.allows(now) ? Hold::None : Hold::TooManySent;
}

OneTimePasswords::Clock::time_point OneTimePasswords::heldUntil(Clock::time_point now) const {
    return std::max(wrongCodes_.allowedFrom(now), sendings_.allowedFrom(now));
}

void OneTimePasswords::send(int sessionId, std::string code, Clock::time_point now) {
    sendings_.record(now);
    std::erase_if(sent_, [&](const Sent& sent) { return sent.sessionId == sessionId; });
    sent_.push_back({sessionId, std::move(code), now});
}

OneTimePasswords::Verdict OneTimePasswords::use(int sessionId, const std::string& code,
                                                Clock::time_point now) {
    if (code.empty()) {
        return Verdict::Wrong;
    }
    if (!wrongCodes_.allows(now)) {
        return Verdict::Refused;
    }
    const auto live = std::find_if(sent_.begin(), sent_.end(),
                                   [&](const Sent& sent) { return sent.sessionId == sessionId; });
    if (live != sent_.end() && sameCode(live->code, code)) {
        sent_.erase(live);
        wrongCodes_.clear();
        return Verdict::Right;
    }
    wrongCodes_.record(now);
    if (!wrongCodes_.allows(now)) {
        // Codes sent before the pause would outlive their countdown anyway.
        sent_.clear();
    }
    return Verdict::Wrong;
}

void OneTimePasswords::withdrawExpired(Clock::time_point now) {
    std::erase_if(sent_, [&](const Sent& sent) { return now - sent.sentAt >= kLifetime; });
}

std::vector<std::string> OneTimePasswords::live() const {
    std::vector<std::string> codes;
    for (const auto& sent : sent_) {
        codes.push_back(sent.code);
    }
    return codes;
}

} // namespace cardservice
