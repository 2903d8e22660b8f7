// `convertDateFormat` with any format and any date text (split at the first newline): a text or
// nothing, never a crash.
#include "Quelvarin/service/DateConversion.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string_view format = newline == input.npos ? "mm/yy" : input.substr(0, newline);
    const std::string_view date = newline == input.npos ? input : input.substr(newline + 1);
    (void)quelvarin::convertDateFormat(format, date);
    return 0;
}
