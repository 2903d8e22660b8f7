#include "Quelvarin/environment/NuvBundle.h"

#include "foundation/Bundle.h"
#include "foundation/Shared.h"
#include "foundation/Text.h"
#include "keychain/Keychain.h"
#include "ui/app/Device.h"

namespace quelvarin {

namespace {
constexpr const char* deviceIDKey = "deviceID";
} // namespace

NuvBundle& NuvBundle::shared() {
    return foundation::sharedInstance<NuvBundle>();
}

std::shared_ptr<foundation::Bundle> NuvBundle::frameworkBundle() const {
    // Where installing put the bundle; the build's own programs have put the source tree before it
    // (cmake/Modules.cmake), a host built against an install knows that install's folder
    // (foundation/InstalledPackage.h), a host that ships it elsewhere names the folder
    // (QUELVARIN_BUNDLE_PATH).
    [[maybe_unused]] static const bool installedOnSearchPath =
        foundation::Bundle::addInstalledFolders(QUELVARIN_CONFIGURED_PREFIX, QUELVARIN_INSTALLED_BUNDLE);
    return foundation::Bundle::required(frameworkBundleIdentifier);
}

std::optional<std::string> NuvBundle::hostBundleIdentifier() const {
    const auto main = foundation::Bundle::main();
    return main ? main->bundleIdentifier() : std::nullopt;
}

std::optional<std::string> NuvBundle::deviceID() const {
    auto& store = keychain::Keychain::shared();
    const std::string service = hostBundleIdentifier().value_or("");
    if (auto stored = store.get(service, deviceIDKey)) {
        return stored;
    }
    const auto& vendor = ui::Device::current().identifierForVendor();
    if (vendor) {
        store.set(service, deviceIDKey, foundation::replacingOccurrences(*vendor, "-", ""));
    } else {
        store.remove(service, deviceIDKey);
    }
    return store.get(service, deviceIDKey);
}

} // namespace quelvarin
