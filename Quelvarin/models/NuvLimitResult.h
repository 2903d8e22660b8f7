#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// One daily limit per transaction type.
struct NuvLimitResult {
    /// A channel such as "ATM".
    std::optional<std::string> txnType;
    std::optional<std::string> dailyLimitValue;

    void mapping(foundation::Mapper& map) {
        map("txnType", txnType);
        map("dailyLimitValue", dailyLimitValue);
    }
};

} // namespace quelvarin
