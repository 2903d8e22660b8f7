#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>
#include <string>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

namespace ui::inline quelvarin_platform {

/// The registry key of a bundle: its identifier, "" when it has none; a null bundle stands for
/// the main bundle.
std::string bundleKey(const std::shared_ptr<foundation::Bundle>& bundle);

} // namespace ui::inline quelvarin_platform
