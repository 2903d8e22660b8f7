#include "ui/app/TraitCollection.h"

#include "ui/app/Application.h"

namespace ui::inline quelvarin_platform {

namespace {
// Main thread only, like every other piece of UI state.
const TraitCollection* currentOverride = nullptr;
} // namespace

TraitCollection TraitCollection::current() {
    return currentOverride ? *currentOverride : Application::shared().traitCollection();
}

TraitCollectionScope::TraitCollectionScope(const TraitCollection& traits)
    : previous_(currentOverride)
    , traits_(traits) {
    currentOverride = &traits_;
}

TraitCollectionScope::~TraitCollectionScope() {
    currentOverride = previous_;
}

} // namespace ui::inline quelvarin_platform
