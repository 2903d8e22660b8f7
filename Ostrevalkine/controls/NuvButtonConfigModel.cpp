/*
 * Builds the shared content record that a NuvButton keeps. create forwards every argument
 * unchanged to the constructor.
 */
#include "Ostrevalkine/controls/NuvButtonConfigModel.h"

namespace ostrevalkine {

// Nothing is checked here: the title and icons may be absent, and a null colour set is filled in
// by NuvSetupButton.
std::shared_ptr<NuvButtonConfigModel>
NuvButtonConfigModel::create(std::optional<std::string> title, std::shared_ptr<ui::Image> primaryIcon,
                             std::shared_ptr<ui::Image> secondaryIcon,
                             std::shared_ptr<NuvButtonColorConfigModel> colorConfig, ui::Font titleFont,
                             double iconSize) {
    return foundation::make<NuvButtonConfigModel>(std::move(title), std::move(primaryIcon),
                                                  std::move(secondaryIcon), std::move(colorConfig),
                                                  std::move(titleFont), iconSize);
}

// Members are initialised in their declaration order, so titleFont comes before colorConfig even
// though the parameters list colorConfig first. Each argument is moved in except iconSize, which
// is copied.
NuvButtonConfigModel::NuvButtonConfigModel(std::optional<std::string> title,
                                           std::shared_ptr<ui::Image> primaryIcon,
                                           std::shared_ptr<ui::Image> secondaryIcon,
                                           std::shared_ptr<NuvButtonColorConfigModel> colorConfig,
                                           ui::Font titleFont, double iconSize)
    : title(std::move(title))
    , primaryIcon(std::move(primaryIcon))
    , secondaryIcon(std::move(secondaryIcon))
    , titleFont(std::move(titleFont))
    , colorConfig(std::move(colorConfig))
    , iconSize(iconSize) {}

} // namespace ostrevalkine
