#pragma once

#include <string>
#include <string_view>

namespace demo {

/// A card number as a cardholder sees it masked: groups of four, only the last four shown.
std::string maskedCardNumber(std::string_view number);
/// Every character replaced (security codes, expiry dates).
std::string masked(std::string_view secret);

} // namespace demo
