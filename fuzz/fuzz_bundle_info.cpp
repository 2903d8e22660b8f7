// Any bytes as a bundle's "Info.json": the bundle opens, its identifier and texts read, nothing
// crashes.
#include "ScratchFolder.h"
#include "foundation/Bundle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::ForgetSharedAfterInput forget;
    const auto info = fuzzing::writeScratchFile("Fuzz.bundle/Info.json",
                                                std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto bundle = foundation::Bundle::atPath(info.parent_path())) {
        (void)bundle->bundleIdentifier();
        (void)bundle->localizedString("CARDSETTINGS");
        (void)bundle->pathForResource("Resources", "bundle");
    }
    return 0;
}
