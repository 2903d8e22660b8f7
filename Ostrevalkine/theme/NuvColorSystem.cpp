/*
 * Loads either the default or a named colour file and keeps this instance's copy of the result.
 */
#include "Ostrevalkine/theme/NuvColorSystem.h"

#include "Ostrevalkine/theme/ColorStores.h"
#include "Ostrevalkine/theme/FetchComponentColor.h"

namespace ostrevalkine {

std::shared_ptr<NuvColorSystem> NuvColorSystem::create() {
    return foundation::make<NuvColorSystem>();
}

void NuvColorSystem::NuvConfigureColor(const std::optional<std::string>& jsonFileName) {
    if (!jsonFileName) {
        auto& defaults = sharedFetchComponentColor();
        defaults.applyColorFile("NuvColors", false);
        // Copied even after a failed load, taking the defaults' earlier list, initially empty.
        colorsList_ = defaults.colorsList();
        return;
    }
    applyColorFile(*jsonFileName, true, colorsList_);
}

} // namespace ostrevalkine
