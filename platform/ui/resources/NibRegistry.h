#pragma once

#include "foundation/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

/// The nibs the modules provide, as C++ builders keyed by bundle identifier and nib name. A
/// builder creates the nib's objects, connects the outlets (weakly) of the objects and of the owner
/// it is given (when the owner is of the expected type), calls `awakeFromNib` on what it created,
/// and returns the top-level objects. Registrations last for the process; hiding lasts until the
/// shared objects are reset (each test), so a test can make a nib missing.
class NibRegistry {
public:
    using Builder = std::function<std::vector<std::shared_ptr<foundation::Object>>(
        const std::shared_ptr<foundation::Object>& owner)>;

    /// Adds or replaces a nib; returns true so that it can initialise a static.
    static bool add(const std::string& bundleIdentifier, const std::string& name, Builder builder);
    static void remove(const std::string& bundleIdentifier, const std::string& name);
    /// Makes the nib missing until the next reset.
    static void hide(const std::string& bundleIdentifier, const std::string& name);
    /// The builder, or empty when the nib is missing or hidden.
    static Builder find(const std::string& bundleIdentifier, const std::string& name);
};

} // namespace ui::inline quelvarin_platform
