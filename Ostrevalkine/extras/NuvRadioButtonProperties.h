#pragma once

#include "foundation/Object.h"
#include "ui/graphics/Image.h"

#include <memory>

namespace ostrevalkine {

/// The light- and dark-style images of one radio-button state.
class NuvRadioButtonProperties : public foundation::Object {
    FOUNDATION_OBJECT(NuvRadioButtonProperties)
public:
    static std::shared_ptr<NuvRadioButtonProperties> create(std::shared_ptr<ui::Image> lightModeImage,
                                                            std::shared_ptr<ui::Image> darkModeImage);

    std::shared_ptr<ui::Image> lightModeImage;
    std::shared_ptr<ui::Image> darkModeImage;

protected:
    NuvRadioButtonProperties(std::shared_ptr<ui::Image> lightImage, std::shared_ptr<ui::Image> darkImage)
        : lightModeImage(std::move(lightImage))
        , darkModeImage(std::move(darkImage)) {}
};

} // namespace ostrevalkine
