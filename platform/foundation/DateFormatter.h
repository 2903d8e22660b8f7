#pragma once

#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace foundation::inline quelvarin_platform {

/// Dates to text and back with an ICU pattern ("yyyy-MM-dd", "MMM d, yyyy", "dd/MM/yyyy", "hh:mm a",
/// quoted literals). Letters mean what ICU says: in "yyyy-mm-dd" the middle field is the minutes.
/// Parsing is strict: the whole text must match and every field must be in range. Month names and
/// day-period marks come from ICU's locale data as they are (en_GB writes "Sept" and "am"/"pm").
/// Starts with the device's locale and time zone; always gregorian.
class DateFormatter {
public:
    DateFormatter();
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    const std::string& dateFormat() const { return pattern_; }
    void setDateFormat(std::string pattern);
    /// Chooses the locale's own pattern for the fields of `format` (only its letters count; the
    /// hour keeps its width): "hh : mm a" gives "hh:mm a" in en_US. Spaces are plain spaces.
    void setLocalizedDateFormatFromTemplate(std::string_view format);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone zone);

    std::string string(Date date) const;
    /// The date the whole text describes; a field that the pattern lacks takes its value of
    /// 1 January 1970 00:00. Nothing when the text does not match or a field is out of range.
    std::optional<Date> date(std::string_view text) const;

private:
    icu::SimpleDateFormat* formatter() const;

    std::string pattern_;
    Locale locale_ = Locale::current();
    TimeZone timeZone_ = TimeZone::current();
    mutable std::unique_ptr<icu::SimpleDateFormat> formatter_;
};

} // namespace foundation::inline quelvarin_platform
