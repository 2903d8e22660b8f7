#pragma once

// What a host checks once the framework has shown its first screen: every nib and scene the
// sources declare resolves, and (for an installed framework) its bundles are the installed ones.

#include "DeclaredResources.h"
#include "foundation/Bundle.h"
#include "ui/resources/Nib.h"
#include "ui/resources/Storyboard.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

namespace hostchecks {

inline bool resolves(const declared::Resource& resource) {
    const auto bundle = foundation::Bundle::withIdentifier(resource.bundle);
    if (!bundle) {
        return false;
    }
    if (resource.storyboard == nullptr) {
        const auto nib = ui::Nib::create(resource.name, bundle);
        return nib && !nib->instantiate(nullptr).empty();
    }
    const auto storyboard = ui::Storyboard::create(resource.storyboard, bundle);
    return storyboard && storyboard->instantiateViewController(resource.name);
}

/// Whether the bundle `identifier` was found below `folder`; says where it was found otherwise.
inline bool foundBelow(const char* identifier, const std::filesystem::path& folder) {
    const auto bundle = foundation::Bundle::withIdentifier(identifier);
    const std::string found = bundle ? std::filesystem::weakly_canonical(bundle->bundlePath()).string() : "";
    const std::string expected = std::filesystem::weakly_canonical(folder).string() + "/";
    if (found.starts_with(expected)) {
        return true;
    }
    std::printf("bundle %s: found at \"%s\", not below %s\n", identifier, found.c_str(), expected.c_str());
    return false;
}

/// Exit status of a host: 0 when every declared nib and scene resolves and, when `installedBelow`
/// is given, both bundles were found below it; one line per failure and a summary.
inline int checkResources(const std::optional<std::filesystem::path>& installedBelow) {
    int missing = 0;
    for (const auto& resource : declared::resources) {
        if (!resolves(resource)) {
            std::printf("missing: %s %s%s%s\n", resource.bundle,
                        resource.storyboard ? resource.storyboard : "",
                        resource.storyboard ? " scene " : "nib ", resource.name);
            ++missing;
        }
    }
    if (installedBelow) {
        for (const char* identifier : {"com.quelvarin.sdk", "com.ostrevalkine.resources"}) {
            missing += foundBelow(identifier, *installedBelow) ? 0 : 1;
        }
    }
    const auto total = static_cast<int>(std::size(declared::resources)) + (installedBelow ? 2 : 0);
    std::printf("%d passed, %d failed\n", total - missing, missing);
    return missing == 0 ? 0 : 1;
}

/// The folder named by a host's first argument, if any.
inline std::optional<std::filesystem::path> installedBelow(int argc, char** argv) {
    return argc > 1 ? std::optional<std::filesystem::path>(argv[1]) : std::nullopt;
}

} // namespace hostchecks
