#pragma once

#include "dispatch/RequiresCpp20.h"

namespace quelvarin {

/// The first screen that start-up presents: `card` the card details, `statements` the transaction list.
enum class NuvFlowType { card, statements };

} // namespace quelvarin
