#pragma once

#include "Quelvarin/models/NuvServiceReply.h"
#include "Quelvarin/models/OTPResultModel.h"

namespace quelvarin {

/// Reply of "generateOTP".
struct OTPResponseModel : NuvServiceReply<OTPResultModel> {};

} // namespace quelvarin
