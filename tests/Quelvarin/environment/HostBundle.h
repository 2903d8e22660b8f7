#pragma once

#include "foundation/Bundle.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace entrytest {

/// A host application's main bundle in a test folder: its identifier and one "Localizable.strings"
/// table per language folder.
inline std::shared_ptr<foundation::Bundle>
installHostBundle(const std::filesystem::path& folder, std::optional<std::string> identifier,
                  const std::map<std::string, std::string>& tables) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Info.json")
        << (identifier ? "{\"CFBundleIdentifier\": \"" + *identifier + "\"}" : "{}");
    for (const auto& [language, table] : tables) {
        const auto lproj = folder / (language + ".lproj");
        std::filesystem::create_directories(lproj);
        std::ofstream(lproj / "Localizable.strings") << table;
    }
    auto bundle = foundation::Bundle::atPath(folder);
    foundation::Bundle::setMain(bundle);
    return bundle;
}

} // namespace entrytest
