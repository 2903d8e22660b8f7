#pragma once

#include "Ostrevalkine/controls/NuvButtonColorConfigModel.h"
#include "foundation/Object.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace ostrevalkine {

/// What a `NuvButton` shows: its title, icons, font, colour set and icon size. Shared by
/// reference with the button that was set up with it.
class NuvButtonConfigModel : public foundation::Object {
    FOUNDATION_OBJECT(NuvButtonConfigModel)
public:
    static std::shared_ptr<NuvButtonConfigModel>
    create(std::optional<std::string> title, std::shared_ptr<ui::Image> primaryIcon,
           std::shared_ptr<ui::Image> secondaryIcon, std::shared_ptr<NuvButtonColorConfigModel> colorConfig,
           ui::Font titleFont, double iconSize);

    std::optional<std::string> title;
    /// The leading icon (the only image of the `icon` style).
    std::shared_ptr<ui::Image> primaryIcon;
    /// The trailing icon.
    std::shared_ptr<ui::Image> secondaryIcon;
    ui::Font titleFont = ui::Font::systemFont(14);
    std::shared_ptr<NuvButtonColorConfigModel> colorConfig;
    /// Width and height of each icon, in points.
    double iconSize = 20;

protected:
    NuvButtonConfigModel(std::optional<std::string> title, std::shared_ptr<ui::Image> primaryIcon,
                         std::shared_ptr<ui::Image> secondaryIcon,
                         std::shared_ptr<NuvButtonColorConfigModel> colorConfig, ui::Font titleFont,
                         double iconSize);
};

} // namespace ostrevalkine
