/*
 * Gives one shared en_US_POSIX locale and date formatters fixed to it, keeping the device's time
 * zone.
 */
#include "foundation/FixedForm.h"

#include <utility>

namespace foundation::inline quelvarin_platform {

const Locale& fixedFormLocale() {
    // A function-local static: built once, on first use.
    static const Locale locale("en_US_POSIX");
    return locale;
}

DateFormatter fixedFormDateFormatter(std::string pattern) {
    DateFormatter formatter;
    formatter.setLocale(fixedFormLocale());
    formatter.setDateFormat(std::move(pattern));
    return formatter;
}

} // namespace foundation::inline quelvarin_platform
