#include "Quelvarin/environment/LocalizedBundle.h"

#include "Quelvarin/environment/LocalizationSystem.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/Shared.h"

namespace quelvarin {

namespace {

struct LanguageBundle {
    std::shared_ptr<foundation::Bundle> bundle;
};

std::shared_ptr<foundation::Bundle>& languageBundle() {
    return foundation::sharedInstance<LanguageBundle>().bundle;
}

std::shared_ptr<foundation::Bundle> folderOf(std::string_view lang) {
    const auto main = foundation::Bundle::main();
    const auto path = main ? main->pathForResource(lang, "lproj") : std::nullopt;
    return path ? foundation::Bundle::atPath(*path) : nullptr;
}

} // namespace

std::shared_ptr<foundation::Bundle> localizedBundle() {
    languageBundle() = folderOf(LocalizationSystem::shared().getLanguage());
    return languageBundle();
}

void setLanguage(std::string_view lang) {
    languageBundle() = folderOf(lang);
}

std::string localizedText(std::string_view key) {
    if (const auto bundle = localizedBundle()) {
        return bundle->localizedString(key);
    }
    foundation::print("No language folder " + LocalizationSystem::shared().getLanguage() +
                      ".lproj in the host application; showing English texts");
    return std::string(key);
}

} // namespace quelvarin
