#pragma once

#include "cardservice/HostSettings.h"

// The host side of the local card service: what an issuer's app sets on the framework's entry
// object to talk to it. The demo, the benchmarks and the tests' fixtures share it; the service
// itself and the framework know nothing of each other.

namespace cardservice {

/// Fills the shared entry object's tenant, request parameters, key pair and service URL from what
/// the service printed.
void configureEntryObject(const HostSettings& settings);

} // namespace cardservice
