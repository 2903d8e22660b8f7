/*
 * Writes a session's service path and query, and reads one back from a request target, whose query
 * part is percent-decoded and must carry a positive session id, the separator and a token.
 */
#include "cardservice/ServiceAddress.h"

#include "cardservice/Protocol.h"
#include "foundation/Text.h"

#include <charconv>

namespace cardservice {

std::string ServiceAddress::pathAndQuery() const {
    return std::string(protocol::kServicePath) + std::string(protocol::kSessionQuery) +
           std::to_string(sessionId) + protocol::kTokenSeparator + token;
}

std::string ServiceAddress::url(std::string_view baseUrl) const {
    return std::string(baseUrl) + pathAndQuery();
}

// The session id is the digits before the first separator and must be a positive int; everything
// after it, further separators included, is the token, which may be empty.
std::optional<ServiceAddress> ServiceAddress::fromTarget(std::string_view target) {
    // The path is matched as sent: an escaped "/" names another path to every reader in front.
    if (target.rfind(protocol::kServicePath, 0) != 0) {
        return std::nullopt;
    }
    const auto decodedQuery = foundation::percentDecoded(target.substr(protocol::kServicePath.size()));
    if (!decodedQuery || decodedQuery->rfind(protocol::kSessionQuery, 0) != 0) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(*decodedQuery).substr(protocol::kSessionQuery.size());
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

} // namespace cardservice
