// Any bytes as the user-defaults file: the store opens (empty when unreadable), reads and writes.
#include "ScratchFolder.h"
#include "foundation/UserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::ForgetSharedAfterInput forget;
    const auto file = fuzzing::writeScratchFile("UserDefaults.json",
                                                std::string_view(reinterpret_cast<const char*>(data), size));
    foundation::UserDefaults defaults(file);
    (void)defaults.object("deviceID");
    defaults.set(foundation::Json("value"), "fuzz");
    return 0;
}
