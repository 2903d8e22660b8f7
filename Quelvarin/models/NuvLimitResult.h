#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// One daily limit per transaction type.
struct NuvLimitResult {
    /// A channel such as "ATM".
    std::optional<std::string> txnType;
    /// The amount as text; a service that sends it as a JSON number gives its plain decimal text
    /// ("5000", "100000" for 1e5, "2500.5"), or nothing when the number read no longer tells which
    /// amount was sent (2^53 and above, or more than 15 significant digits).
    std::optional<std::string> dailyLimitValue;
    /// The amount came as a JSON number that no longer tells which amount was sent, or as another
    /// kind of value than text or a number (true, an object): a limit is set, but which one is not
    /// known. `dailyLimitValue` is then empty.
    bool dailyLimitUntold = false;

    void mapping(foundation::Mapper& map);
};

} // namespace quelvarin
