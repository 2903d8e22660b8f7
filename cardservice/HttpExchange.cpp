#include "cardservice/HttpExchange.h"

#include <strings.h>

#include <algorithm>

namespace cardservice {

namespace {

bool sameName(std::string_view key, std::string_view name) {
    return key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0;
}

} // namespace

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return {};
}

std::size_t HttpRequest::headerCount(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        headers.begin(), headers.end(), [name](const auto& field) { return sameName(field.first, name); }));
}

std::string holderOf(const PlaceKeeper& keeper) {
    return keeper.device.empty() ? "link " + std::to_string(keeper.link) : "device " + keeper.device;
}

} // namespace cardservice
