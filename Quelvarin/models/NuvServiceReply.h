#pragma once

#include "Quelvarin/models/NuvExceptionModel.h"
#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The shape every card-service reply with a result shares: its result record, the error part and
/// the paging text.
template <class Result>
struct NuvServiceReply {
    std::optional<Result> result;
    std::optional<NuvExceptionModel> exception;
    std::optional<std::string> pagination;

    void mapping(foundation::Mapper& map) {
        map("result", result);
        map("exception", exception);
        map("pagination", pagination);
    }
};

} // namespace quelvarin
