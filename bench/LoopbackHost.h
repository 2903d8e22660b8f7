#pragma once

#include "Quelvarin/service/ServiceSettings.h"
#include "cardservice/host/EntryObjectSettings.h"
#include "net/Reachability.h"

#include <string>

// The host side of the benchmarks: the entry object configured for a local card service, as an
// issuer's app configures it.

namespace bench {

/// Points the entry object and the request layer at the service that printed `settings`.
inline void configureHost(const cardservice::HostSettings& settings, const std::string& baseUrl) {
    cardservice::configureEntryObject(settings);
    quelvarin::ServiceSettings::shared().baseURL = baseUrl;
    net::Reachability::shared().force(true);
}

/// The service URL as the request layer sends it: "?" and "|" escaped.
inline std::string wireUrl(const std::string& serviceUrl) {
    std::string url;
    for (const char c : serviceUrl) {
        url += c == '?' ? std::string("%3F") : c == '|' ? std::string("%7C") : std::string(1, c);
    }
    return url;
}

} // namespace bench
