#pragma once

#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"

#include <optional>
#include <string>
#include <string_view>

// What the card service confirmed, written into a held "fetchPreferences" reply. The card screen and
// the card-control screens each hold one; all of them follow every confirmed "setPreferences", so
// whichever is handed on next shows what the card service holds, even when a later fetch fails.

namespace quelvarin {

/// The reply field that holds the switch of a channel.
using ChannelSwitch = std::optional<bool> NuvFetchPreferrenceModel::*;

/// The switch of the channel `key` names ("ATM", "pos", ...: any case); nothing for a key that names
/// none of the seven channels.
std::optional<ChannelSwitch> channelSwitch(std::string_view key);

/// The switch of the channel `key` takes `allowed`; false, changing nothing, when `key` names no channel.
bool confirmChannelState(std::optional<NuvFetchPreferrenceResponseModel>& held, std::string_view key,
                         bool allowed);

/// The daily limit of `txnType` (compared in any case) becomes `amount`, added when none was held.
void confirmDailyLimit(std::optional<NuvFetchPreferrenceResponseModel>& held, const std::string& txnType,
                       const std::string& amount);

} // namespace quelvarin
