#pragma once

#include "foundation/JsonMapper.h"

#include <optional>

namespace quelvarin {

/// Reply of "validateDevice" and "bindDevice".
struct DeviceBindedModel {
    std::optional<bool> result;

    void mapping(foundation::Mapper& map) { map("result", result); }
};

} // namespace quelvarin
