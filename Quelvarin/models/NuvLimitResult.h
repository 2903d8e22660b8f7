#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// One daily limit per transaction type.
struct NuvLimitResult {
    /// A channel such as "ATM".
    std::optional<std::string> txnType;
    /// The amount as text; a service that sends it as a JSON number gives its shortest decimal text
    /// ("5000", "2500.5").
    std::optional<std::string> dailyLimitValue;

    void mapping(foundation::Mapper& map);
};

} // namespace quelvarin
