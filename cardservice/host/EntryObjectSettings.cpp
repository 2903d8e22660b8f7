#include "cardservice/host/EntryObjectSettings.h"

#include "Quelvarin/entry/NuvCD.h"

namespace cardservice {

void configureEntryObject(const HostSettings& settings) {
    auto& entry = *quelvarin::NuvCD::shared();
    entry.nuvTenantName() = settings.nuvTenantName;
    entry.nuvCDParams() = settings.nuvCDParams;
    entry.privateKeyString() = settings.privateKeyString;
    entry.serverPublicString() = settings.serverPublicString;
    entry.dynamicURLString() = settings.dynamicURLString;
}

} // namespace cardservice
