// A host's view of the framework: linked as a host links it (the `quelvarin` target, the installed
// package, or the plain archives pkg-config names, without any whole-archive flag), it shows the
// card screen as README's host code does and must then find every nib and scene the sources
// declare, naming none of their classes. The framework registers them itself when it starts.

#include "DeclaredResources.h"
#include "HostWindow.h"
#include "foundation/Bundle.h"
#include "ui/resources/Nib.h"
#include "ui/resources/Storyboard.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace {

bool resolves(const declared::Resource& resource) {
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
    HostWindow app;
    showCard(app.host, unreachableSession());
    if (!app.waitForPresented()) {
        return 1;
    }
    int missing = 0;
    for (const auto& resource : declared::resources) {
        if (!resolves(resource)) {
            std::printf("missing: %s %s%s%s\n", resource.bundle,
                        resource.storyboard ? resource.storyboard : "",
                        resource.storyboard ? " scene " : "nib ", resource.name);
            ++missing;
        }
    }
    const auto total = static_cast<int>(std::size(declared::resources));
    std::printf("%d passed, %d failed\n", total - missing, missing);
    return missing == 0 ? 0 : 1;
}
