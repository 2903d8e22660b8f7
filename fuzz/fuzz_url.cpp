// Any text as an address: a `Url` or nothing, and a parsed one's parts read; never a crash.
#include "foundation/Url.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto url = foundation::Url::make(std::string_view(reinterpret_cast<const char*>(data), size));
    if (url) {
        (void)foundation::Url::make(url->absoluteString());
        (void)url->isFileUrl();
    }
    return 0;
}
