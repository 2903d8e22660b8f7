#pragma once

#include "Quelvarin/models/NuvCardResponseModel.h"

#include <optional>
#include <string>

// The card's expiry as "setPin" carries it.

namespace quelvarin {

/// The card's `actualExpiryDate` written "mm/yy" without its "/" (2027-05-31 gives "0527"); nothing
/// when the reply holds no card, the card no expiry, or an expiry that does not read as a date.
/// "setPin" goes out only with this value, so the set-PIN form checks it before any code is asked.
std::optional<std::string> setPinExpiryDate(const std::optional<NuvCardResponseModel>& cardDetails);

} // namespace quelvarin
