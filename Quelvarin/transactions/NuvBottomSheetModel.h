#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>

namespace quelvarin {

/// The six look settings a bottom sheet of the statements flow takes before it is shown; an empty
/// setting leaves the sheet's own default.
struct NuvBottomSheetModel {
    std::optional<double> height;
    std::optional<double> topCornerRadius;
    std::optional<double> presentDuration;
    std::optional<double> dismissDuration;
    std::optional<bool> shouldDismissInteractivelty;
    std::optional<bool> shouldBeganDismiss;
};

} // namespace quelvarin
