#include "Quelvarin/models/NuvLimitResult.h"

#include <array>
#include <charconv>

namespace quelvarin {

void NuvLimitResult::mapping(foundation::Mapper& map) {
    map("txnType", txnType);
    map("dailyLimitValue", dailyLimitValue);
    if (dailyLimitValue) {
        return;
    }
    std::optional<double> number;
    map("dailyLimitValue", number);
    if (!number) {
        return;
    }
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), *number);
    if (error == std::errc()) {
        dailyLimitValue = std::string(text.data(), end);
    }
}

} // namespace quelvarin
