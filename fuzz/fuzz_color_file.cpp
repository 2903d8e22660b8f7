// Any bytes as a host's colour file: it is applied when it holds a "results" object and changes
// nothing otherwise; never a crash.
#include "Ostrevalkine/theme/ColorFile.h"
#include "ScratchFolder.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::ForgetSharedAfterInput forget;
    foundation::Console::shared().beginCapture();
    const auto file = fuzzing::writeScratchFile("host/HostColors.json",
                                                std::string_view(reinterpret_cast<const char*>(data), size));
    foundation::Bundle::setMain(foundation::Bundle::atPath(file.parent_path()));
    ostrevalkine::ColorsList colors;
    (void)ostrevalkine::applyColorFile("HostColors", true, colors);
    return 0;
}
