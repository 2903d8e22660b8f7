#include "Quelvarin/models/CardStatus.h"

#include "foundation/Text.h"

namespace quelvarin {

std::optional<CardStatus> cardStatus(const std::optional<std::string>& text) {
    return text ? fromRawValue<CardStatus>(foundation::uppercased(*text)) : std::nullopt;
}

std::optional<CardStatus> cardStatus(const std::optional<NuvCardResponseModel>& reply) {
    return reply && reply->result ? cardStatus(reply->result->status) : std::nullopt;
}

std::optional<bool> cardLocked(const std::optional<NuvCardResponseModel>& reply) {
    const auto& text = reply && reply->result ? reply->result->status : std::nullopt;
    return text ? std::optional(cardStatus(text) == CardStatus::locked) : std::nullopt;
}

} // namespace quelvarin
