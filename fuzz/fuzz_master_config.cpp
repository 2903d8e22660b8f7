// Decodes arbitrary bytes as a master configuration. Decoding never fails on valid JSON, and what it
// keeps must survive encoding: decoding the encoded record gives the same record again.
#include "Quelvarin/models/InitialMasterConfigModelResponse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quelvarin::InitialMasterConfigModelResponse;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = foundation::parseJson(text);
    const auto record = foundation::decodeJSON<InitialMasterConfigModelResponse>(text);
    if (value.has_value() != record.has_value()) {
        std::abort();
    }
    if (record) {
        const auto encoded = foundation::encode(*record);
        const auto again = foundation::decode<InitialMasterConfigModelResponse>(encoded);
        if (!again || foundation::encode(*again) != encoded) {
            std::abort();
        }
    }
    return 0;
}
