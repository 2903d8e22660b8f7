// A host's view of the framework: linked with `quelvarin` alone and naming none of its classes,
// it must find every nib and scene the framework's screens and cells can ask for. A nib or scene
// that registers itself from a file nothing else names is here only if the whole archive is linked.

#include "foundation/Bundle.h"
#include "ui/controllers/ViewController.h"
#include "ui/resources/Nib.h"
#include "ui/resources/Storyboard.h"

#include <cstdio>
#include <string>

namespace {

struct Resource {
    const char* bundle;
    /// The storyboard of a scene; null for a nib.
    const char* storyboard;
    const char* name;
};

constexpr Resource resources[] = {
#include "HostResources.inc"
};

bool resolves(const Resource& resource) {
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

} // namespace

int main() {
    int missing = 0;
    for (const auto& resource : resources) {
        if (!resolves(resource)) {
            std::printf("missing: %s %s%s%s\n", resource.bundle,
                        resource.storyboard ? resource.storyboard : "",
                        resource.storyboard ? " scene " : "nib ", resource.name);
            ++missing;
        }
    }
    const auto total = static_cast<int>(std::size(resources));
    std::printf("%d passed, %d failed\n", total - missing, missing);
    return missing == 0 ? 0 : 1;
}
