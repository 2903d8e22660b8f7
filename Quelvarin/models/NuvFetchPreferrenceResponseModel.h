#pragma once

#include "Quelvarin/models/NuvFetchPreferrenceModel.h"
#include "Quelvarin/models/NuvServiceReply.h"

namespace quelvarin {

/// Reply of "fetchPreferences".
struct NuvFetchPreferrenceResponseModel : NuvServiceReply<NuvFetchPreferrenceModel> {};

} // namespace quelvarin
