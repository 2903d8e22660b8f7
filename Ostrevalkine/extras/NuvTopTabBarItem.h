#pragma once

#include "Ostrevalkine/extras/NuvTabBarColorConfig.h"
#include "Ostrevalkine/extras/NuvTabBarItemConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {
class Image;
}

namespace ostrevalkine {

/// The content of one item of a top tab bar: a title between two optional images. Its width,
/// spacing and colours are left for a tab bar to fill; the library sets none of them.
class NuvTopTabBarItem {
public:
    NuvTopTabBarItem(std::shared_ptr<ui::Image> leftImage, std::string title,
                     std::shared_ptr<ui::Image> rightImage);

    const std::shared_ptr<ui::Image>& leftImage() const { return leftImage_; }
    const std::string& title() const { return title_; }
    const std::shared_ptr<ui::Image>& rightImage() const { return rightImage_; }
    /// Absent for a new item.
    const std::optional<double>& itemWidth() const { return itemWidth_; }
    /// Absent for a new item.
    const std::optional<NuvTabBarItemConfig>& spacingConfig() const { return spacingConfig_; }
    /// Absent for a new item.
    const std::optional<NuvTabBarColorConfig>& colorConfig() const { return colorConfig_; }

private:
    std::shared_ptr<ui::Image> leftImage_;
    std::string title_;
    std::shared_ptr<ui::Image> rightImage_;
    std::optional<double> itemWidth_;
    std::optional<NuvTabBarItemConfig> spacingConfig_;
    std::optional<NuvTabBarColorConfig> colorConfig_;
};

} // namespace ostrevalkine
