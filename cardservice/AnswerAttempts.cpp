#include "cardservice/AnswerAttempts.h"

#include <algorithm>

namespace cardservice {

namespace {

/// A cardholder who misremembers tries a few spellings; a guesser gets as many per half hour.
constexpr std::size_t kDeviceLimit = 5;
constexpr auto kDeviceSpan = std::chrono::minutes(30);
/// All devices together, so that made-up device ids gain nothing.
constexpr std::size_t kCardLimit = 10;
constexpr auto kCardSpan = std::chrono::minutes(60);

} // namespace

AnswerAttempts::AnswerAttempts()
    : card_(kCardLimit, kCardSpan) {}

bool AnswerAttempts::allows(const std::string& deviceId, Clock::time_point now) const {
    const auto device = devices_.find(deviceId);
    return card_.allows(now) && (device == devices_.end() || device->second.allows(now));
}

AnswerAttempts::Clock::time_point AnswerAttempts::allowedFrom(const std::string& deviceId,
                                                              Clock::time_point now) const {
    const auto device = devices_.find(deviceId);
    const auto cardFrom = card_.allowedFrom(now);
    return device == devices_.end() ? cardFrom : std::max(cardFrom, device->second.allowedFrom(now));
}

void AnswerAttempts::recordWrong(const std::string& deviceId, Clock::time_point now) {
    card_.record(now);
    std::erase_if(devices_, [&](auto& device) { return device.second.idle(now); });
    devices_.try_emplace(deviceId, kDeviceLimit, kDeviceSpan).first->second.record(now);
}

} // namespace cardservice
