#include "cardservice/HttpExchange.h"

#include <strings.h>

namespace cardservice {

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return value;
        }
    }
    return {};
}

} // namespace cardservice
