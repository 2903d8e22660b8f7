#include "Quelvarin/service/DateConversion.h"

#include "foundation/FixedForm.h"

namespace quelvarin {

namespace {
/// The service's date, read the service's way on every device.
std::optional<foundation::Date> serviceDate(std::string_view dateString) {
    return foundation::fixedFormDateFormatter("yyyy-mm-dd").date(dateString);
}
} // namespace

std::optional<std::string> convertDateFormat(std::string_view format, std::string_view dateString) {
    // The text made of it ("expiryDate" of "setPin") goes back to the service in the same form.
    const auto date = serviceDate(dateString);
    return date ? std::optional(foundation::fixedFormDateFormatter(std::string(format)).string(*date))
                : std::nullopt;
}

std::optional<std::string> shownDateFormat(std::string_view format, std::string_view dateString) {
    const auto date = serviceDate(dateString);
    if (!date) {
        return std::nullopt;
    }
    foundation::DateFormatter formatter;
    formatter.setDateFormat(std::string(format));
    return formatter.string(*date);
}

} // namespace quelvarin
