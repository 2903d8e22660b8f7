#pragma once

#include "foundation/Object.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {
class Bundle;
}
namespace ui::inline quelvarin_platform {
class Image;
}

namespace ostrevalkine {

/// Finds the component library's resource bundle "Resources" (colour file, images, sounds).
class NuvComponentsBundle : public foundation::Object {
    FOUNDATION_OBJECT(NuvComponentsBundle)
public:
    /// The shared instance, made on first use; settable (the library itself only reads it).
    static std::shared_ptr<NuvComponentsBundle>& shared();

    /// The "Resources" bundle inside the library's own bundle, looked up anew on every call; null
    /// when either is missing, and whatever needs it stops without a resource.
    virtual std::shared_ptr<foundation::Bundle> currentBundle() const;

    /// The image `name` ("close.png" or "close") of the resource bundle; null when the bundle or the
    /// image is missing (never an image of another bundle).
    std::shared_ptr<ui::Image> imageNamed(const std::string& name) const;
    /// The file `name`.`type` of the resource bundle (the controls' sounds); nothing when missing.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type) const;

protected:
    NuvComponentsBundle() = default;
};

} // namespace ostrevalkine
