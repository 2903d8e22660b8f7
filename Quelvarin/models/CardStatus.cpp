#include "Quelvarin/models/CardStatus.h"

#include "foundation/Text.h"

namespace quelvarin {

std::optional<CardStatus> cardStatus(const std::optional<std::string>& text) {
    return text ? fromRawValue<CardStatus>(foundation::uppercased(*text)) : std::nullopt;
}

std::optional<CardStatus> cardStatus(const std::optional<NuvCardResponseModel>& reply) {
    return reply && reply->result ? cardStatus(reply->result->status) : std::nullopt;
}

} // namespace quelvarin
