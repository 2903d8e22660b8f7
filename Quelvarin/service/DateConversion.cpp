#include "Quelvarin/service/DateConversion.h"

#include "foundation/DateFormatter.h"

namespace quelvarin {

std::optional<std::string> convertDateFormat(std::string_view format, std::string_view dateString) {
    foundation::DateFormatter formatter;
    formatter.setDateFormat("yyyy-mm-dd");
    const auto date = formatter.date(dateString);
    if (!date) {
        return std::nullopt;
    }
    formatter.setDateFormat(std::string(format));
    return formatter.string(*date);
}

} // namespace quelvarin
