#include "Quelvarin/environment/LocalizedBundle.h"

#include "Quelvarin/environment/LocalizationSystem.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/Shared.h"

#include <set>

namespace quelvarin {

namespace {

struct LanguageBundle {
    std::shared_ptr<foundation::Bundle> bundle;
};

/// The languages whose missing folder the console has been told of: once is enough.
struct MissingLanguageFolders {
    std::set<std::string, std::less<>> reported;
};

std::shared_ptr<foundation::Bundle>& languageBundle() {
    return foundation::sharedInstance<LanguageBundle>().bundle;
}

std::shared_ptr<foundation::Bundle> folderOf(std::string_view lang) {
    const auto main = foundation::Bundle::main();
    const auto path = main ? main->pathForResource(lang, "lproj") : std::nullopt;
    return path ? foundation::Bundle::atPath(*path) : nullptr;
}

/// The text of `key` in the language bundle, else `key`; `tellMissing` says once per language that
/// the folder is missing.
std::string lookUpText(std::string_view key, bool tellMissing) {
    if (const auto bundle = localizedBundle()) {
        return bundle->localizedString(key);
    }
    const auto language = LocalizationSystem::shared().getLanguage();
    if (tellMissing &&
        foundation::sharedInstance<MissingLanguageFolders>().reported.insert(language).second) {
        foundation::print("No language folder " + language +
                          ".lproj in the host application; showing English texts");
    }
    return std::string(key);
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
    return lookUpText(key, true);
}

std::string localizedTextUntold(std::string_view key) {
    return lookUpText(key, false);
}

} // namespace quelvarin
