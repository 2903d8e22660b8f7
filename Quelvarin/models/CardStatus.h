#pragma once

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
/// text or one that names none of them. Every screen reads the card's status through this.
std::optional<CardStatus> cardStatus(const std::optional<std::string>& text);

} // namespace quelvarin
