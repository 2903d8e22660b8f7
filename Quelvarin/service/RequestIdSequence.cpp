#include "Quelvarin/service/RequestIdSequence.h"

#include "foundation/Shared.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quelvarin {

RequestIdSequence& RequestIdSequence::shared() {
    return foundation::sharedInstance<RequestIdSequence>();
}

std::string RequestIdSequence::next(foundation::Date now) {
    double milliseconds = now.timeIntervalSince1970() * 1000.0;
    if (last_ && !(milliseconds > *last_)) {
        milliseconds = std::nextafter(*last_, std::numeric_limits<double>::infinity());
    }
    last_ = milliseconds;
    return text(milliseconds);
}

std::string RequestIdSequence::text(double milliseconds) {
    std::array<char, 512> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), milliseconds, std::chars_format::fixed);
    std::string written = error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    if (written.find('.') == std::string::npos) {
        written += ".0";
    }
    return written;
}

} // namespace quelvarin
