/*
 * Constructs the image pair for one check-box state by moving both pointers into the public
 * fields. Either pointer may be null, and NuvCheckBox::NuvSetUpCheckBox then ignores the whole
 * set-up.
 */
#include "Ostrevalkine/controls/NuvCheckBoxProperties.h"

namespace ostrevalkine {

std::shared_ptr<NuvCheckBoxProperties>
NuvCheckBoxProperties::create(std::shared_ptr<ui::Image> lightModeImage,
                              std::shared_ptr<ui::Image> darkModeImage) {
    return foundation::make<NuvCheckBoxProperties>(std::move(lightModeImage), std::move(darkModeImage));
}

NuvCheckBoxProperties::NuvCheckBoxProperties(std::shared_ptr<ui::Image> lightModeImage,
                                             std::shared_ptr<ui::Image> darkModeImage)
    : lightModeImage(std::move(lightModeImage))
    , darkModeImage(std::move(darkModeImage)) {}

} // namespace ostrevalkine
