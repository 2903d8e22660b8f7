#pragma once

#include "foundation/JsonMapper.h"

#include <optional>

namespace quelvarin {

/// The outcome of "setPin".
struct NuvSetPinResult {
    std::optional<bool> status;

    void mapping(foundation::Mapper& map) { map("status", status); }
};

} // namespace quelvarin
