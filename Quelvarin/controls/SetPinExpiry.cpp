/*
 * Turns the card reply's actualExpiryDate into the value setPin carries by reformatting it through
 * convertDateFormat and removing the slash; a missing reply, card or expiry, or an unreadable
 * date, yields nothing.
 */
#include "Quelvarin/controls/SetPinExpiry.h"

#include "Quelvarin/service/DateConversion.h"
#include "foundation/Text.h"

namespace quelvarin {

std::optional<std::string> setPinExpiryDate(const std::optional<NuvCardResponseModel>& cardDetails) {
    const auto& card = cardDetails ? cardDetails->result : std::nullopt;
    if (!card || !card->actualExpiryDate) {
        return std::nullopt;
    }
    const auto expiry = convertDateFormat("mm/yy", *card->actualExpiryDate);
    return expiry ? std::optional(foundation::replacingOccurrences(*expiry, "/", "")) : std::nullopt;
}

} // namespace quelvarin
