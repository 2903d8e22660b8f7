/*
 * Opens nibs by bundle key and name, and builds their objects. create only checks that a builder
 * is registered, then records the key and name. instantiate looks the builder up again on every
 * call, so hiding or removing the nib after create makes it return an empty list.
 */
#include "ui/resources/Nib.h"

#include "ui/resources/NibRegistry.h"
#include "ui/resources/ResourceKey.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<Nib> Nib::create(const std::string& name, const std::shared_ptr<foundation::Bundle>& bundle) {
    auto key = bundleKey(bundle);
    if (!NibRegistry::find(key, name)) {
        return nullptr;
    }
    // The resolved key, not the bundle, is stored, so later lookups use the same identifier
    // string.
    return foundation::make<Nib>(std::move(key), name);
}

std::vector<std::shared_ptr<foundation::Object>> Nib::load(const std::string& name,
                                                           const std::shared_ptr<foundation::Bundle>& bundle,
                                                           const std::shared_ptr<foundation::Object>& owner) {
    const auto nib = create(name, bundle);
    return nib ? nib->instantiate(owner) : std::vector<std::shared_ptr<foundation::Object>>{};
}

std::vector<std::shared_ptr<foundation::Object>>
Nib::instantiate(const std::shared_ptr<foundation::Object>& owner) const {
    const auto builder = NibRegistry::find(bundleIdentifier_, name_);
    return builder ? builder(owner) : std::vector<std::shared_ptr<foundation::Object>>{};
}

} // namespace ui::inline quelvarin_platform
