#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The card of a "cardDetails" reply.
struct NuvResultModel {
    std::optional<std::string> nameOnCard;
    /// The card number, without spaces.
    std::optional<std::string> cardNo;
    std::optional<std::string> expiryDate;
    /// The security code, or "CARD LOCKED".
    std::optional<std::string> cvv;
    /// Expiry in the pattern "yyyy-mm-dd".
    std::optional<std::string> actualExpiryDate;
    /// The card state ("ALLOCATED", "ALLOWED", "LOCKED", "BLOCKED", ...).
    std::optional<std::string> status;

    void mapping(foundation::Mapper& map) {
        map("nameOnCard", nameOnCard);
        map("cardNo", cardNo);
        map("expiryDate", expiryDate);
        map("cvv", cvv);
        map("actualExpiryDate", actualExpiryDate);
        map("status", status);
    }
};

} // namespace quelvarin
