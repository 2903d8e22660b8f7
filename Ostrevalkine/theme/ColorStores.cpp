/*
 * Keeps both colour stores in one lazily made shared struct, so the first call to either accessor
 * creates both, and every later call returns references into that same instance.
 */
#include "Ostrevalkine/theme/ColorStores.h"

#include "Ostrevalkine/theme/FetchComponentColor.h"
#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "foundation/Shared.h"

namespace ostrevalkine {

namespace {
struct ColorStores {
    std::shared_ptr<NuvColorSystem> colorSystem = foundation::make<NuvColorSystem>();
    std::shared_ptr<FetchComponentColor> fetchComponentColor = foundation::make<FetchComponentColor>();
};
} // namespace

NuvColorSystem& sharedColorSystem() {
    return *foundation::sharedInstance<ColorStores>().colorSystem;
}

FetchComponentColor& sharedFetchComponentColor() {
    return *foundation::sharedInstance<ColorStores>().fetchComponentColor;
}

} // namespace ostrevalkine
