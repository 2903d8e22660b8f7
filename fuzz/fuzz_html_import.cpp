// Any text as HTML for an attributed string: some text with attributes, never a crash.
#include "foundation/HtmlImport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)foundation::attributedStringFromHtml(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
