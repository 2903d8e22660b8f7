#include "Quelvarin/models/CardStatus.h"

#include "foundation/Text.h"

namespace quelvarin {

std::optional<CardStatus> cardStatus(const std::optional<std::string>& text) {
    return text ? fromRawValue<CardStatus>(foundation::uppercased(*text)) : std::nullopt;
}

} // namespace quelvarin
