/*
 * Reports connectivity from the shared reachability object's flags.
 */
#include "Quelvarin/service/NetworkConnection.h"

#include "net/Reachability.h"

namespace quelvarin {

bool isConnectedToNetwork() {
    using net::Reachability;
    const auto flags = Reachability::shared().flagsForIPv4Zero();
    // Reachable alone is not enough: a route that needs a connection set up first counts as
    // offline.
    return flags && (*flags & Reachability::reachableFlag) != 0 &&
           (*flags & Reachability::connectionRequiredFlag) == 0;
}

} // namespace quelvarin
