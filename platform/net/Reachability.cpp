/*
 * Tells whether the device seems to have a network path, given as flags for the zero IPv4 address.
 * flagsForIPv4Zero applies the test switches first, then probes for a default IPv4 route, or else
 * any up, running, non-loopback interface with an IPv4 or IPv6 address. isReachable turns those
 * flags into one answer.
 */
#include "net/Reachability.h"

#include "foundation/Shared.h"

#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <sstream>
#include <string>
#include <sys/socket.h>

namespace net::inline quelvarin_platform {

namespace {

/// /proc/net/route lists the IPv4 routes; the default one has destination 00000000 and is up.
bool hasDefaultRoute() {
    // A file that cannot be opened fails every getline, so the loop never runs and the result is
    // false.
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line); // column titles
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interface, destination, gateway;
        unsigned flags = 0;
        // Destination and flags are hex text; bit 0x1 is the route's up flag, so a default route
        // that is down does not count.
        if (fields >> interface >> destination >> gateway >> std::hex >> flags && destination == "00000000" &&
            (flags & 0x1U) != 0) {
            return true;
        }
    }
    return false;
}

bool hasUpNonLoopbackInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    // Stops at the first match; freeifaddrs still runs once for the whole list.
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        const bool hasAddress = entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET ||
                                                               entry->ifa_addr->sa_family == AF_INET6);
        const unsigned flags = entry->ifa_flags;
        found =
            hasAddress && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return found;
}

} // namespace

Reachability& Reachability::shared() {
    return foundation::sharedInstance<Reachability>();
}

bool Reachability::isReachable() const {
    const auto flags = flagsForIPv4Zero();
    // The probe path yields only reachableFlag or 0, so a connection-required result can only come
    // from forceFlags.
    return flags && (*flags & reachableFlag) != 0 && (*flags & connectionRequiredFlag) == 0;
}

std::optional<Reachability::Flags> Reachability::flagsForIPv4Zero() const {
    if (referenceCreationFails_) {
        return std::nullopt;
    }
    if (forcedFlags_) {
        return forcedFlags_;
    }
    const bool reachable = forced_ ? *forced_ : (hasDefaultRoute() || hasUpNonLoopbackInterface());
    return reachable ? reachableFlag : Flags{0};
}

void Reachability::force(std::optional<bool> reachable) {
    forced_ = reachable;
}

void Reachability::forceFlags(std::optional<Flags> flags) {
    forcedFlags_ = flags;
}

void Reachability::setReferenceCreationFails(bool fails) {
    referenceCreationFails_ = fails;
}

} // namespace net::inline quelvarin_platform
