#include "Quelvarin/models/NuvLimitResult.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quelvarin {

namespace {

/// Below 2^53 a double holds every whole amount; above it neighbouring amounts read alike.
constexpr double wholeAmountsKeptBelow = 9007199254740992.0;
/// Any number written with at most this many significant digits reads back from its double as
/// written.
constexpr int keptSignificantDigits = 15;

/// Significant digits of a double's shortest scientific text ("1.25e+05": 3).
int significantDigits(double number) {
    std::array<char, 32> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::scientific);
    if (error != std::errc()) {
        return keptSignificantDigits + 1;
    }
    const std::string_view written(text.data(), end);
    const auto mantissa = written.substr(0, written.find('e'));
    return static_cast<int>(
        std::count_if(mantissa.begin(), mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

/// The plain decimal text of a number sent as JSON ("1e+05" is written "100000"), when the double
/// it was read into still says which number was sent; nothing otherwise.
std::optional<std::string> sentAmountText(double number) {
    if (!std::isfinite(number) || std::fabs(number) >= wholeAmountsKeptBelow ||
        significantDigits(number) > keptSignificantDigits) {
        return std::nullopt;
    }
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    if (error != std::errc()) {
        return std::nullopt;
    }
    return std::string(text.data(), end);
}

} // namespace

void NuvLimitResult::mapping(foundation::Mapper& map) {
    map("txnType", txnType);
    map("dailyLimitValue", dailyLimitValue);
    if (dailyLimitValue) {
        return;
    }
    std::optional<double> number;
    map("dailyLimitValue", number);
    if (number) {
        dailyLimitValue = sentAmountText(*number);
    }
    // A limit sent that reads as no amount (a number past what a double tells, true, an object) is
    // set, but which one is not known; null is a limit left out.
    dailyLimitUntold = !dailyLimitValue && map.holds("dailyLimitValue");
}

} // namespace quelvarin
