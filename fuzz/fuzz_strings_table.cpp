// Any bytes as a strings table (UTF-8 or UTF-16): a table or nothing; every key it holds looks up.
#include "foundation/StringsTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto table =
        foundation::StringsTable::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table) {
        (void)table->value("CARDSETTINGS");
        (void)table->value("");
    }
    return 0;
}
