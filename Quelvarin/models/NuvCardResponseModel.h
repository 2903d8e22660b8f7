#pragma once

#include "Quelvarin/models/NuvResultModel.h"
#include "Quelvarin/models/NuvServiceReply.h"

namespace quelvarin {

/// Reply of "cardDetails".
struct NuvCardResponseModel : NuvServiceReply<NuvResultModel> {};

} // namespace quelvarin
