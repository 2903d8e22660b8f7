#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>
#include <vector>

namespace quelvarin {

/// The rows of the dispute form.
struct Dispute {
    /// The details row and the reasons row, then the description row when `withDescription`.
    static std::vector<std::string> cellIdentifiers(bool withDescription);
};

} // namespace quelvarin
