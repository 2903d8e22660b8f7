#pragma once

#include "Quelvarin/models/NuvBitURLResult.h"
#include "Quelvarin/models/NuvServiceReply.h"

namespace quelvarin {

/// Reply of "bitUrl".
struct NuvBitUrlResponseModel : NuvServiceReply<NuvBitURLResult> {};

} // namespace quelvarin
