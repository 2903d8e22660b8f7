#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelvarin {

/// Re-writes a date text in `format`. The text is read with "yyyy-mm-dd", whose middle field is the
/// minutes (not the month): every caller writes with "mm/yy", so "2027-08-31" gives "08/27" because
/// the middle digits travel through the minutes both ways. Nothing when the text does not parse
/// (another form, or a middle field above 59); the operation that asked then stops. Read and written
/// in Latin digits whatever the device's locale: the text comes from the card service and goes back
/// to it ("expiryDate" of "setPin").
std::optional<std::string> convertDateFormat(std::string_view format, std::string_view dateString);

/// `convertDateFormat` for a text that is only shown (the card face's expiry): read the same way,
/// written as the platform's date formatter writes in the device's locale, so in the device's digits
/// ("٠٨/٢٧" on an ar_SA device, "08/27" on en_US).
std::optional<std::string> shownDateFormat(std::string_view format, std::string_view dateString);

} // namespace quelvarin
