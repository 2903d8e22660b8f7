#pragma once

#include "dispatch/RequiresCpp20.h"

namespace quelvarin {

/// True when the reachability flags of the IPv4 zero address can be read, say reachable and need no
/// connection to be set up first.
bool isConnectedToNetwork();

} // namespace quelvarin
