#pragma once

#include "DemoOptions.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "cardservice/HostSettings.h"

namespace demo {

/// Fills the framework's entry object as the issuer's app does before it starts the framework:
/// the service's keys and URL, tenant, request parameters, flow, language, theme colour, support
/// number and the closing callback.
void fillEntryObject(const cardservice::HostSettings& settings, const DemoOptions& options,
                     quelvarin::NuvCDProtocol::SDKClose onSDKClose);

} // namespace demo
