/*
 * Holds the error fields a card-service reply may carry, each read as optional text under the key
 * of its own name, so an absent key leaves only that field empty.
 */
#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The error part of a card-service reply.
struct NuvExceptionModel {
    std::optional<std::string> cause;
    std::optional<std::string> detailMessage;
    std::optional<std::string> shortMessage;
    std::optional<std::string> errorCode;
    std::optional<std::string> localizedMessage;
    std::optional<std::string> message;

    // `detailMessage` and `errorCode` use the same keys as in `ErrorModel`.
    void mapping(foundation::Mapper& map) {
        map("cause", cause);
        map("detailMessage", detailMessage);
        map("shortMessage", shortMessage);
        map("errorCode", errorCode);
        map("localizedMessage", localizedMessage);
        map("message", message);
    }
};

} // namespace quelvarin
