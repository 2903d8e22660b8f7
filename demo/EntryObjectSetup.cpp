#include "EntryObjectSetup.h"

#include "Quelvarin/entry/NuvCD.h"
#include "cardservice/host/EntryObjectSettings.h"

namespace demo {

void fillEntryObject(const cardservice::HostSettings& settings, const DemoOptions& options,
                     quelvarin::NuvCDProtocol::SDKClose onSDKClose) {
    cardservice::configureEntryObject(settings);
    auto& entry = *quelvarin::NuvCD::shared();
    entry.language() = options.language;
    entry.flowType() = options.flow;
    entry.supportContactNumber() = options.supportNumber;
    entry.themeColorHexString() = options.theme;
    entry.onSDKClose() = std::move(onSDKClose);
}

} // namespace demo
