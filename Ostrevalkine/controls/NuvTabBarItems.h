#pragma once

#include "foundation/Object.h"

#include <memory>
#include <string>

namespace ostrevalkine {

/// One tab of `NuvBottomNavigation`, described by the host application: the storyboard scene of
/// its root screen, its two images (names in the main bundle), its sort order and its title.
class NuvTabBarItems : public foundation::Object {
    FOUNDATION_OBJECT(NuvTabBarItems)
public:
    /// Stores the six values unchanged.
    static std::shared_ptr<NuvTabBarItems> create(std::string storyboardName, std::string controllerName,
                                                  std::string image, std::string selectedImage, int order,
                                                  std::string title);

    /// A storyboard of the host application's main bundle.
    std::string storyboardName;
    /// Storyboard identifier of the tab's root screen.
    std::string controllerName;
    /// Name of the unselected image.
    std::string image;
    /// Name of the selected image.
    std::string selectedImage;
    /// Sort key of the tab, and the tag of its tab bar item.
    int order = 0;
    std::string title;

protected:
    NuvTabBarItems(std::string storyboardName, std::string controllerName, std::string image,
                   std::string selectedImage, int order, std::string title);
};

} // namespace ostrevalkine
