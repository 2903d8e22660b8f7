#include "Quelvarin/models/CardStatus.h"

#include "foundation/CharacterSet.h"
#include "foundation/Text.h"

namespace quelvarin {

namespace {

/// What may stand around a status and is no part of its name: white space and line ends (as the
/// limits read their amounts), and the marks that show nothing, which a text copied or written by
/// another system may carry (zero-width spaces, direction marks, the byte-order mark).
const foundation::CharacterSet& aroundStatus() {
    static const auto set = foundation::CharacterSet::whitespacesAndNewlines().unioned(
        foundation::CharacterSet::controlCharacters());
    return set;
}

} // namespace

std::optional<CardStatus> cardStatus(const std::optional<std::string>& text) {
    return text ? fromRawValue<CardStatus>(
                      foundation::uppercased(foundation::trimmingCharacters(*text, aroundStatus())))
                : std::nullopt;
}

std::optional<std::string> cardStatusText(const std::optional<NuvCardResponseModel>& reply) {
    return reply && reply->result ? reply->result->status : std::nullopt;
}

std::optional<CardStatus> cardStatus(const std::optional<NuvCardResponseModel>& reply) {
    return cardStatus(cardStatusText(reply));
}

std::optional<bool> cardLocked(const std::optional<NuvCardResponseModel>& reply) {
    const auto text = cardStatusText(reply);
    return text ? std::optional(cardStatus(text) == CardStatus::locked) : std::nullopt;
}

} // namespace quelvarin
