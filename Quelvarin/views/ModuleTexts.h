#pragma once

#include "Quelvarin/models/InitialMasterConfigModelResponse.h"

#include <optional>
#include <string>

// Module-wide texts that the card screen and the statements flow's transaction list take from the
// master configuration and that the amount and input cells read. Reset with the shared objects.

namespace quelvarin {

/// The currency text shown with amounts; "$" until a configuration sets it.
std::string& currencySymbol();
/// The same value under the name the card screen's services use.
inline std::string& currencyText() {
    return currencySymbol();
}
/// The country of the amount formats ("en_" + code); "IN" until a configuration sets it.
std::string& countryCode();
/// The hex colour of input error states; empty (no colour) until a configuration sets it.
std::string& errorColorHex();

/// Takes the three texts from a master configuration: "error_color", "currency" and "country", each
/// back to "", "$" and "IN" when the configuration or its value is absent.
void adoptModuleTexts(const std::optional<InitialMasterConfigModelResponse>& configuration);

} // namespace quelvarin
