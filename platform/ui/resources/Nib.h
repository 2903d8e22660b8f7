#pragma once

#include "foundation/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

namespace ui::inline quelvarin_platform {

/// A nib of a bundle (see NibRegistry): instantiating it builds a fresh set of its objects.
class Nib : public foundation::Object {
    FOUNDATION_OBJECT(Nib)
public:
    /// The nib `name` of `bundle` (null: the main bundle); null when the bundle has no such nib.
    static std::shared_ptr<Nib> create(const std::string& name,
                                       const std::shared_ptr<foundation::Bundle>& bundle);
    /// Loads the nib with `owner` at once: its top-level objects, none when it is missing.
    static std::vector<std::shared_ptr<foundation::Object>>
    load(const std::string& name, const std::shared_ptr<foundation::Bundle>& bundle,
         const std::shared_ptr<foundation::Object>& owner);

    const std::string& name() const { return name_; }
    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    /// Builds the objects, connecting `owner`'s outlets; returns the top-level objects (none when
    /// the nib has gone missing since it was opened).
    std::vector<std::shared_ptr<foundation::Object>>
    instantiate(const std::shared_ptr<foundation::Object>& owner) const;

protected:
    Nib(std::string bundleIdentifier, std::string name)
        : bundleIdentifier_(std::move(bundleIdentifier))
        , name_(std::move(name)) {}

private:
    std::string bundleIdentifier_;
    std::string name_;
};

} // namespace ui::inline quelvarin_platform
