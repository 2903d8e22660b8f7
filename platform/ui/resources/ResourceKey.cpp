#include "ui/resources/ResourceKey.h"

#include "foundation/Bundle.h"

namespace ui::inline quelvarin_platform {

// A null bundle becomes the main bundle; if there is no main bundle or no identifier, the key is
// "".
std::string bundleKey(const std::shared_ptr<foundation::Bundle>& bundle) {
    const auto resolved = bundle ? bundle : foundation::Bundle::main();
    return resolved ? resolved->bundleIdentifier().value_or("") : "";
}

} // namespace ui::inline quelvarin_platform
