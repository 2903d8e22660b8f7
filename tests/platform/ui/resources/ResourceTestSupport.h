#pragma once

#include "foundation/Bundle.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace ui::inline quelvarin_platform::test {

/// A bundle folder with the given identifier, written under `folder`.
inline std::shared_ptr<foundation::Bundle> makeBundle(const std::filesystem::path& folder,
                                                      const std::string& identifier) {
    const auto path = folder / (identifier + ".bundle");
    std::filesystem::create_directories(path);
    std::ofstream(path / "Info.json") << R"({"CFBundleIdentifier": ")" << identifier << R"("})";
    return foundation::Bundle::atPath(path);
}

} // namespace ui::inline quelvarin_platform::test
