#include "EntryObjectSetup.h"

#include "Quelvarin/entry/NuvCD.h"

namespace demo {

void fillEntryObject(const cardservice::HostSettings& settings, const DemoOptions& options,
                     quelvarin::NuvCDProtocol::SDKClose onSDKClose) {
    auto& entry = *quelvarin::NuvCD::shared();
    entry.nuvTenantName() = settings.nuvTenantName;
    entry.nuvCDParams() = settings.nuvCDParams;
    entry.serverPublicString() = settings.serverPublicString;
    entry.dynamicURLString() = settings.dynamicURLString;
    entry.privateKeyString() = settings.privateKeyString;
    entry.language() = options.language;
    entry.flowType() = options.flow;
    entry.supportContactNumber() = options.supportNumber;
    entry.themeColorHexString() = options.theme;
    entry.onSDKClose() = std::move(onSDKClose);
}

} // namespace demo
