#pragma once

#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/ErrorModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/NuvBitUrlResponseModel.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/models/QuestionsResultModel.h"

namespace fuzzing {

template <class... Records>
void mapAll(const foundation::Json& value) {
    (static_cast<void>(foundation::mapJSONObject<Records>(value)), ...);
}

/// Maps a reply's JSON into every reply record the screens read, and its "result" into the
/// records replies nest there.
inline void mapEveryReply(const foundation::Json& value) {
    using namespace quelvarin;
    mapAll<NuvCardResponseModel, NuvFetchPreferrenceResponseModel, NuvBitUrlResponseModel,
           NuvSetPinResponseModel, OTPResponseModel, QuestionsResultModel, DeviceBindedModel,
           FetchConfigResponse, ErrorModel>(value);
    if (value.is_object() && value.contains("result")) {
        mapAll<NuvResultModel, NuvFetchPreferrenceModel, QuestionsListModel>(value["result"]);
    }
}

} // namespace fuzzing
