#include "Quelvarin/environment/LocalizationSystem.h"

#include "foundation/Bundle.h"
#include "foundation/Shared.h"
#include "foundation/UserDefaults.h"

namespace quelvarin {

LocalizationSystem::LocalizationSystem()
    : bundle(foundation::Bundle::main()) {}

LocalizationSystem& LocalizationSystem::shared() {
    return foundation::sharedInstance<LocalizationSystem>();
}

std::string LocalizationSystem::getLanguage() const {
    return foundation::UserDefaults::standard().string("AppleLang").value_or("en");
}

} // namespace quelvarin
