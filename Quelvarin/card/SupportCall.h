#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string_view>

namespace quelvarin {

/// Dials the host's support number ("tel://" and `supportContactNumber`, nothing after it when
/// unset). When no URL can be made or the device cannot open it, prints `failureLine` instead.
void callSupport(std::string_view failureLine);

} // namespace quelvarin
