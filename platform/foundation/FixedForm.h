#pragma once

#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"

#include <string>

// Texts that programs exchange (a request, a reply, a host's parameters) are written and read one
// way on every device: Latin digits and the gregorian calendar, whatever the device's locale says.
// What is only shown to the cardholder follows the device instead.

namespace foundation::inline quelvarin_platform {

/// "en_US_POSIX": the locale whose texts do not change with the device.
const Locale& fixedFormLocale();
/// A date formatter of `pattern` in the fixed form ("yyyy-MM-dd" writes "2026-03-01" on any
/// device), in the device's time zone: a picked day stays the day the cardholder picked.
DateFormatter fixedFormDateFormatter(std::string pattern);

} // namespace foundation::inline quelvarin_platform
