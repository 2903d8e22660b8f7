#pragma once

#include "Ostrevalkine/theme/ColorFile.h"
#include "foundation/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace ostrevalkine {

/// Loads a colour file into the palette's store (and keeps a copy of what it loaded).
class NuvColorSystem : public foundation::Object {
    FOUNDATION_OBJECT(NuvColorSystem)
public:
    /// A colour system whose list is empty (not nothing).
    static std::shared_ptr<NuvColorSystem> create();

    const ColorsList& colorsList() const { return colorsList_; }
    /// Replaces this instance's list only; the palette's store is not touched.
    void setColorsList(ColorsList list) { colorsList_ = std::move(list); }

    /// Without a name: loads the library's own "NuvColors.json" (when it loads) and then takes the
    /// default file's last results, whatever they are now. With a name (the empty one included):
    /// loads "<name>.json" of the host's main bundle; this list changes only when that load takes.
    /// Either way a load that takes replaces the palette's store; a failed one changes nothing.
    virtual void NuvConfigureColor(const std::optional<std::string>& jsonFileName);

protected:
    NuvColorSystem() = default;

private:
    ColorsList colorsList_ = foundation::Json::object();
};

} // namespace ostrevalkine
