// Any text through `hexadecimal`: at most one byte per hex digit, never a crash.
#include "Quelvarin/service/StringExtension.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bytes = quelvarin::hexadecimal(text);
    if (bytes && (bytes->empty() || bytes->size() > size)) {
        std::abort();
    }
    return 0;
}
