#include "Quelvarin/service/DateConversion.h"

#include "foundation/FixedForm.h"

namespace quelvarin {

std::optional<std::string> convertDateFormat(std::string_view format, std::string_view dateString) {
    // The service's date and the text made of it ("expiryDate" of "setPin") are read and written
    // the service's way on every device.
    auto formatter = foundation::fixedFormDateFormatter("yyyy-mm-dd");
    const auto date = formatter.date(dateString);
    if (!date) {
        return std::nullopt;
    }
    formatter.setDateFormat(std::string(format));
    return formatter.string(*date);
}

} // namespace quelvarin
