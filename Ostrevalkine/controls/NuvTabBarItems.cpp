#include "Ostrevalkine/controls/NuvTabBarItems.h"

#include <utility>

namespace ostrevalkine {

std::shared_ptr<NuvTabBarItems> NuvTabBarItems::create(std::string storyboardName, std::string controllerName,
                                                       std::string image, std::string selectedImage,
                                                       int order, std::string title) {
    return foundation::make<NuvTabBarItems>(std::move(storyboardName), std::move(controllerName),
                                            std::move(image), std::move(selectedImage), order,
                                            std::move(title));
}

NuvTabBarItems::NuvTabBarItems(std::string storyboardName, std::string controllerName, std::string image,
                               std::string selectedImage, int order, std::string title)
    : storyboardName(std::move(storyboardName))
    , controllerName(std::move(controllerName))
    , image(std::move(image))
    , selectedImage(std::move(selectedImage))
    , order(order)
    , title(std::move(title)) {}

} // namespace ostrevalkine
