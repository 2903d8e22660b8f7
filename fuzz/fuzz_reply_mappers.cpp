// Maps arbitrary reply text into every reply record: nothing may crash or leak.
#include "ReplyModels.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = foundation::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value) {
        fuzzing::mapEveryReply(*value);
    }
    return 0;
}
