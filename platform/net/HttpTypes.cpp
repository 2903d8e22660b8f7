/*
 * Looks up a header by name, ignoring case, and returns the value of the first match in list
 * order.
 */
#include "net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace net::inline quelvarin_platform {

std::optional<std::string> headerValue(const Headers& headers, std::string_view name) {
    const auto found = std::find_if(headers.begin(), headers.end(), [&](const auto& header) {
        // Both full ranges are compared, so the length must match too: "Content" does not find
        // "Content-Type".
        return std::equal(
            header.first.begin(), header.first.end(), name.begin(), name.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    });
    if (found == headers.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace net::inline quelvarin_platform
