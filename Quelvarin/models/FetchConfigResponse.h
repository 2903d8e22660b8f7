#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// Reply of "fetchTenantConfig": the tenant preference list.
struct FetchConfigResponse {
    std::optional<std::vector<std::string>> preferenceConfig;

    void mapping(foundation::Mapper& map) { map("preferenceConfig", preferenceConfig); }
};

} // namespace quelvarin
