#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// The security questions of "fetchQna".
struct QuestionsListModel {
    /// "false" asks for a one-time password before binding.
    std::optional<std::string> binded;
    std::optional<std::vector<std::string>> question;

    void mapping(foundation::Mapper& map) {
        map("binded", binded);
        map("question", question);
    }
};

} // namespace quelvarin
