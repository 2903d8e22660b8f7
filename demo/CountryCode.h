#pragma once

#include <optional>
#include <string>

namespace demo {

// What --country may name, from ICU alone: scripts/demo compiles this file into a small check
// (scripts/country-check.cpp) that it runs before the build, so both say the same.

/// Why `code` cannot be the issuer's country: not two capitals, no country ICU knows (ISO 3166), or
/// a country without a currency to write amounts with (Antarctica); nothing when it can.
std::optional<std::string> countryProblem(const std::string& code);

/// The sign amounts of `country` are written with in English ("€" for DE, "CHF" for CH, "₹" for IN).
std::string currencyOf(const std::string& country);

} // namespace demo
