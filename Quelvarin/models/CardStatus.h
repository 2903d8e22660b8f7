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

/// The state a status text names, in any letter case and with blanks, line ends and marks that show
/// nothing (zero-width spaces, direction marks) around it ignored: " locked\n" is `locked`. Nothing
/// for an absent text or one that names none of them.
std::optional<CardStatus> cardStatus(const std::optional<std::string>& text);

/// The status text of a "cardDetails" reply; nothing when the reply, its result or its status is
/// absent (a status that is not text maps to none).
std::optional<std::string> cardStatusText(const std::optional<NuvCardResponseModel>& reply);

/// The state a "cardDetails" reply gives the card; nothing when it sends no status text, or one that
/// names no state. The card face and the manage-card screen both read the card's status here.
std::optional<CardStatus> cardStatus(const std::optional<NuvCardResponseModel>& reply);

/// Whether a "cardDetails" reply gives a locked card: a status that reads as `locked` is, any other
/// text is not, whether or not it names one of the states above. Nothing without a status text: the
/// card face then claims neither.
std::optional<bool> cardLocked(const std::optional<NuvCardResponseModel>& reply);

} // namespace quelvarin
