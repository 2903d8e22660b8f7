#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>

namespace quelvarin {

/// Issues each card-service request's "requestId": the clock's milliseconds since 1970, moved on
/// by the smallest step when the clock has not passed the last id issued (a clock that stands
/// still, or two requests within one tick). The service refuses a repeated id as a replay, so two
/// distinct requests never share one.
class RequestIdSequence {
public:
    static RequestIdSequence& shared();

    /// The id of the next request sent at `now`.
    std::string next(foundation::Date now);

    /// Milliseconds as the shortest text that reads back to the same double, always with a
    /// fraction ("1700000000000.0", "1700000000000.5").
    static std::string text(double milliseconds);

private:
    std::optional<double> last_;
};

} // namespace quelvarin
