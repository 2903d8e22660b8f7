#include "Quelvarin/models/CardStatus.h"

#include "foundation/CharacterSet.h"
#include "foundation/Text.h"

namespace quelvarin {

namespace {

/// The format characters that show nothing and may come around a text copied or written by another
/// system: soft hyphen, Arabic letter mark, Mongolian vowel separator, zero-width space, non-joiner
/// and joiner, the direction marks, embeddings, overrides and isolates, word joiner, byte-order mark.
const foundation::CharacterSet& invisibleMarks() {
    static const auto set = foundation::CharacterSet::charactersIn(
        "\u00AD\u061C\u180E\u200B\u200C\u200D\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2060\u2066\u2067"
        "\u2068\u2069\uFEFF");
    return set;
}

/// The status without what stands around it and is no part of a name: white space and line ends
/// (as the limits read their amounts), and the marks that show nothing, in any mix.
std::string bareStatus(std::string text) {
    for (;;) {
        auto bare = foundation::trimmingCharacters(foundation::trimmed(text), invisibleMarks());
        if (bare.size() == text.size()) {
            return bare;
        }
        text = std::move(bare);
    }
}

} // namespace

std::optional<CardStatus> cardStatus(const std::optional<std::string>& text) {
    return text ? fromRawValue<CardStatus>(foundation::uppercased(bareStatus(*text))) : std::nullopt;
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
