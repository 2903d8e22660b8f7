#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The plain JSON body of an unsuccessful card-service reply.
struct ErrorModel {
    std::optional<std::string> errorCode;
    std::optional<std::string> detailMessage;

    void mapping(foundation::Mapper& map) {
        map("errorCode", errorCode);
        map("detailMessage", detailMessage);
    }
};

} // namespace quelvarin
