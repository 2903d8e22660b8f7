#include "Quelvarin/controls/ConfirmedPreferences.h"

#include "foundation/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quelvarin {

namespace {

constexpr std::array<std::pair<std::string_view, ChannelSwitch>, 7> confirmedChannels{{
    {"atm", &NuvFetchPreferrenceModel::atm},
    {"pos", &NuvFetchPreferrenceModel::pos},
    {"ecom", &NuvFetchPreferrenceModel::ecom},
    {"contactless", &NuvFetchPreferrenceModel::contactless},
    {"international", &NuvFetchPreferrenceModel::international},
    {"dcc", &NuvFetchPreferrenceModel::dcc},
    {"nfc", &NuvFetchPreferrenceModel::nfc},
}};

NuvFetchPreferrenceModel& heldResult(std::optional<NuvFetchPreferrenceResponseModel>& held) {
    if (!held) {
        held.emplace();
    }
    if (!held->result) {
        // No reply was read: what is confirmed here is all that is known of the limits.
        held->result.emplace().limitsNotRead = true;
    }
    return *held->result;
}

} // namespace

std::optional<ChannelSwitch> channelSwitch(std::string_view key) {
    const auto lowered = foundation::lowercased(key);
    const auto found = std::ranges::find(confirmedChannels, std::string_view(lowered),
                                         &std::pair<std::string_view, ChannelSwitch>::first);
    return found != confirmedChannels.end() ? std::optional(found->second) : std::nullopt;
}

bool confirmChannelState(std::optional<NuvFetchPreferrenceResponseModel>& held, std::string_view key,
                         bool allowed) {
    const auto field = channelSwitch(key);
    if (!field) {
        return false;
    }
    heldResult(held).*(*field) = allowed;
    return true;
}

void confirmDailyLimit(std::optional<NuvFetchPreferrenceResponseModel>& held, const std::string& txnType,
                       const std::string& amount) {
    auto& limits = heldResult(held).limitConfig;
    if (!limits) {
        limits.emplace();
    }
    const auto type = foundation::lowercased(txnType);
    const auto found = std::ranges::find_if(*limits, [&](const NuvLimitResult& limit) {
        return limit.txnType && foundation::lowercased(*limit.txnType) == type;
    });
    if (found != limits->end()) {
        found->dailyLimitValue = amount;
        found->dailyLimitUntold = false;
    } else {
        limits->push_back({.txnType = txnType, .dailyLimitValue = amount});
    }
}

} // namespace quelvarin
