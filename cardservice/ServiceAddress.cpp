#include "cardservice/ServiceAddress.h"

#include "cardservice/Protocol.h"

#include <charconv>

namespace cardservice {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string ServiceAddress::pathAndQuery() const {
    return std::string(protocol::kServicePath) + std::string(protocol::kSessionQuery) +
           std::to_string(sessionId) + protocol::kTokenSeparator + token;
}

std::string ServiceAddress::url(std::string_view baseUrl) const {
    return std::string(baseUrl) + pathAndQuery();
}

std::optional<ServiceAddress> ServiceAddress::fromTarget(std::string_view target) {
    const std::string decoded = percentDecoded(target);
    const std::string prefix = std::string(protocol::kServicePath) + std::string(protocol::kSessionQuery);
    if (decoded.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(decoded).substr(prefix.size());
    const auto bar = rest.find(protocol::kTokenSeparator);
    if (bar == std::string_view::npos || bar == 0) {
        return std::nullopt;
    }
    ServiceAddress address;
    const auto [end, status] = std::from_chars(rest.data(), rest.data() + bar, address.sessionId);
    if (status != std::errc() || end != rest.data() + bar || address.sessionId <= 0) {
        return std::nullopt;
    }
    address.token = std::string(rest.substr(bar + 1));
    return address;
}

std::string ServiceAddress::percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

} // namespace cardservice
