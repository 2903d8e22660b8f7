#pragma once

#include "foundation/Decoding.h"

#include <array>

namespace quelvarin {

// The product's raw-valued enumerations each declare one `rawValueTable` beside the enum; these give
// `rawValue(e)` and `fromRawValue<E>(text)` (exact, case-sensitive) inside the module.
using foundation::fromRawValue;
using foundation::RawEntry;
using foundation::rawValue;

} // namespace quelvarin
