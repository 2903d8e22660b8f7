/*
 * Stores nib builders in a static map that lasts for the whole process. Hidden keys live in a
 * shared instance that is cleared when shared objects are reset. find checks the hidden set before
 * the map, so a hidden nib reads as missing even while its builder is still registered.
 */
#include "ui/resources/NibRegistry.h"

#include "foundation/Shared.h"

#include <map>
#include <set>
#include <utility>

namespace ui::inline quelvarin_platform {

namespace {
using Key = std::pair<std::string, std::string>;

std::map<Key, NibRegistry::Builder>& builders() {
    static std::map<Key, NibRegistry::Builder> registered;
    return registered;
}

struct HiddenNibs {
    std::set<Key> keys;
};
} // namespace

bool NibRegistry::add(const std::string& bundleIdentifier, const std::string& name, Builder builder) {
    // A second add for the same bundle and name overwrites the earlier builder.
    builders()[{bundleIdentifier, name}] = std::move(builder);
    return true;
}

void NibRegistry::remove(const std::string& bundleIdentifier, const std::string& name) {
    builders().erase({bundleIdentifier, name});
}

void NibRegistry::hide(const std::string& bundleIdentifier, const std::string& name) {
    foundation::sharedInstance<HiddenNibs>().keys.insert({bundleIdentifier, name});
}

NibRegistry::Builder NibRegistry::find(const std::string& bundleIdentifier, const std::string& name) {
    const Key key{bundleIdentifier, name};
    if (foundation::sharedInstance<HiddenNibs>().keys.count(key) != 0) {
        return {};
    }
    const auto found = builders().find(key);
    // The builder is returned by copy; an empty function means the nib is missing.
    return found == builders().end() ? Builder{} : found->second;
}

} // namespace ui::inline quelvarin_platform
