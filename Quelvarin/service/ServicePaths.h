#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string_view>

namespace quelvarin {

/// The path every encrypted operation passes: the request goes to the caller's service URL.
inline constexpr std::string_view emptyPath = "";
/// The path of "fetchTransactions", also sent to the caller's service URL by `request`.
inline constexpr std::string_view fetchTransactionsPath = "fetchTransactions";
/// A special path of both request operations; no screen calls it.
inline constexpr std::string_view generateEntityIdPath = "/Zorvik/otp-manager/generateEntityId/";
/// The plain-JSON secure-link call, on the card service's base address.
inline constexpr std::string_view bitUrlPath = "/Zorvik/bitUrl/v2/bitUrl";

} // namespace quelvarin
