/*
 * Wraps the security-question list of the "fetchQna" reply under its single "result" key.
 */
#pragma once

#include "Quelvarin/models/QuestionsListModel.h"
#include "foundation/JsonMapper.h"

#include <optional>

namespace quelvarin {

/// Reply of "fetchQna".
struct QuestionsResultModel {
    std::optional<QuestionsListModel> result;

    void mapping(foundation::Mapper& map) { map("result", result); }
};

} // namespace quelvarin
