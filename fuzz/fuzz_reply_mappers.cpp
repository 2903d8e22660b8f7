// Maps arbitrary reply text into every reply record: nothing may crash or leak.
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/ErrorModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/NuvBitUrlResponseModel.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/models/QuestionsResultModel.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

template <class... Records>
static void mapAll(const foundation::Json& value) {
    (static_cast<void>(foundation::mapJSONObject<Records>(value)), ...);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = foundation::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value) {
        using namespace quelvarin;
        mapAll<NuvCardResponseModel, NuvFetchPreferrenceResponseModel, NuvBitUrlResponseModel,
               NuvSetPinResponseModel, OTPResponseModel, QuestionsResultModel, DeviceBindedModel,
               FetchConfigResponse, ErrorModel>(*value);
        // Replies often nest the interesting part one level down.
        if (value->is_object() && value->contains("result")) {
            mapAll<NuvResultModel, NuvFetchPreferrenceModel, QuestionsListModel>((*value)["result"]);
        }
    }
    return 0;
}
