#pragma once

#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/RawValueEnum.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The states of a card that the screens act on: the "status" of a "cardDetails" reply, and what a
/// confirmed "block" leaves.
enum class CardStatus { allocated, allowed, locked, blocked };

constexpr auto rawValueTable(CardStatus) {
    return std::to_array<RawEntry<CardStatus>>({
        {CardStatus::allocated, "ALLOCATED"},
        {CardStatus::allowed, "ALLOWED"},
        {CardStatus::locked, "LOCKED"},
        {CardStatus::blocked, "BLOCKED"},
    });
}

/// The state a status text names, in any letter case ("locked" is `locked`); nothing for an absent
/// text or one that names none of them.
std::optional<CardStatus> cardStatus(const std::optional<std::string>& text);

/// The state a "cardDetails" reply gives the card; nothing when the reply, its result or its status
/// is absent, or the status names no state. The card face and the manage-card screen both read the
/// card's status here: without one, neither claims the card locked or unlocked.
std::optional<CardStatus> cardStatus(const std::optional<NuvCardResponseModel>& reply);

/// Whether a "cardDetails" reply gives a locked card: a status "locked" in any letter case is, any
/// other text is not, whether or not it names one of the states above. Nothing when the reply, its
/// result or its status text is absent: the card face then claims neither.
std::optional<bool> cardLocked(const std::optional<NuvCardResponseModel>& reply);

} // namespace quelvarin
