#include "Ostrevalkine/theme/NuvComponentsBundle.h"

#include "foundation/Bundle.h"
#include "foundation/Shared.h"
#include "ui/graphics/Image.h"

namespace ostrevalkine {

namespace {
// The bundle the library's code belongs to. On this platform the library ships its resources
// folder as that bundle, and the folder answers for "Resources.bundle" itself.
constexpr const char* libraryBundleIdentifier = "com.ostrevalkine.resources";
constexpr const char* resourceBundleName = "Resources";
} // namespace

std::shared_ptr<NuvComponentsBundle>& NuvComponentsBundle::shared() {
    static foundation::SharedSlot<NuvComponentsBundle> slot(
        [] { return foundation::make<NuvComponentsBundle>(); });
    return slot.get();
}

std::shared_ptr<foundation::Bundle> NuvComponentsBundle::currentBundle() const {
    // Where installing put the bundle, as for the framework's (NuvBundle.cpp).
    [[maybe_unused]] static const bool installedOnSearchPath =
        foundation::Bundle::addInstalledFolders(QUELVARIN_CONFIGURED_PREFIX, OSTREVALKINE_INSTALLED_BUNDLE);
    const auto library = foundation::Bundle::required(libraryBundleIdentifier);
    if (!library) {
        return nullptr;
    }
    const auto path = library->pathForResource(resourceBundleName, "bundle");
    return path ? foundation::Bundle::atPath(*path) : nullptr;
}

std::shared_ptr<ui::Image> NuvComponentsBundle::imageNamed(const std::string& name) const {
    // `Image::named` would fall back to the main bundle without a bundle; the library never does.
    const auto bundle = currentBundle();
    return bundle ? ui::Image::named(name, bundle) : nullptr;
}

std::optional<std::filesystem::path> NuvComponentsBundle::pathForResource(std::string_view name,
                                                                          std::string_view type) const {
    const auto bundle = currentBundle();
    return bundle ? bundle->pathForResource(name, type) : std::nullopt;
}

} // namespace ostrevalkine
