#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>
#include <string_view>

// How the card face writes a card number: in groups, and with its middle groups masked.

namespace quelvarin {

/// Shortest number (in characters) that the grouping and masking cover.
inline constexpr std::size_t shortestGroupedCardNumber = 13;

/// `formatCardNumber(_:)`: the number's characters without any white space or line break it was sent
/// with, and a space after the 4th, 8th and 12th, counted as a reader counts them whatever the
/// digits' script (1234 5678 9012 3456; a 19-digit number keeps its last 7 together). A number
/// shorter than 13 characters is not grouped.
std::string formatCardNumber(std::string_view cardNo);

/// `maskedCardNumber()` of a grouped number: first group, "XXXX", "XXXX", fourth group with all but
/// its last four characters as "X" (1234 XXXX XXXX XXX6789), so that no more than the first and the
/// last four characters show. A number too short to group is masked whole, one "X" per character,
/// so no digit of it shows.
std::string maskedCardNumber(std::string_view cardNumber);

} // namespace quelvarin
