#pragma once

#include "foundation/Object.h"
#include "ui/graphics/Color.h"

#include <memory>
#include <optional>

namespace ostrevalkine {

/// The colours of every element of a `NuvButton`, enabled ("Active") and disabled ("InActive").
/// Shared by reference: a change shows on the button at its next set-up, enabled-state change or
/// update operation. An absent colour paints nothing.
class NuvButtonColorConfigModel : public foundation::Object {
    FOUNDATION_OBJECT(NuvButtonColorConfigModel)
public:
    /// The palette's defaults: `background` for the backgrounds, `primaryActive` for the rest.
    static std::shared_ptr<NuvButtonColorConfigModel> create();

    std::optional<ui::Color> backgroundActive;
    std::optional<ui::Color> backgroundInActive;
    /// Border of the `secondary` kind.
    std::optional<ui::Color> borderActive;
    std::optional<ui::Color> borderInActive;
    std::optional<ui::Color> titleActive;
    std::optional<ui::Color> titleInActive;
    /// Tint of the leading icon.
    std::optional<ui::Color> primaryIconActive;
    std::optional<ui::Color> primaryIconInActive;
    /// Tint of the trailing icon.
    std::optional<ui::Color> secondaryIconActive;
    std::optional<ui::Color> secondaryIconInActive;

protected:
    NuvButtonColorConfigModel();
};

} // namespace ostrevalkine
