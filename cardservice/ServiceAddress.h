#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cardservice {

/// The session part of an encrypted operation's address: "/api/v1/card?sid=<id>|<token>".
struct ServiceAddress {
    int sessionId = 0;
    std::string token;

    /// The path and query of this address, unescaped.
    std::string pathAndQuery() const;
    /// The full service URL a host is given (`dynamicURLString`).
    std::string url(std::string_view baseUrl) const;

    /// Reads a request target the way clients send it: "?" and "|" may arrive as "%3F" and "%7C"
    /// (any percent-escape after the path is undone; the path itself is matched as sent). Nothing
    /// when it is not an operation address.
    static std::optional<ServiceAddress> fromTarget(std::string_view target);
};

} // namespace cardservice
