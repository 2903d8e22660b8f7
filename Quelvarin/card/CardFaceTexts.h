#pragma once

// The texts the card face shows in place of card data, and what the reveal button says it does.

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The security code the card service sends for a locked card.
inline constexpr const char* lockedSecurityCode = "CARD LOCKED";
/// A masked security code.
inline constexpr const char* maskedSecurityCode = "XXX";
/// A masked expiry date.
inline constexpr const char* maskedExpiry = "MM/YY";
/// What the face says of a card whose status the card service did not send.
inline constexpr const char* unknownCardStatusText = "CARD STATUS UNKNOWN";

/// Whether `cvv`, as the card service sent it, is a security code rather than a placeholder.
inline bool isSecurityCode(const std::optional<std::string>& cvv) {
    return cvv && *cvv != lockedSecurityCode && *cvv != maskedSecurityCode;
}

/// The reveal button's accessibility label while the details are masked, and while they show.
inline constexpr const char* showDetailsLabel = "Show card details";
inline constexpr const char* hideDetailsLabel = "Hide card details";

} // namespace quelvarin
