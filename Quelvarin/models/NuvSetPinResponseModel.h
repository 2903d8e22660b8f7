#pragma once

#include "Quelvarin/models/NuvServiceReply.h"
#include "Quelvarin/models/NuvSetPinResult.h"

namespace quelvarin {

/// Reply of "setPin".
struct NuvSetPinResponseModel : NuvServiceReply<NuvSetPinResult> {};

} // namespace quelvarin
