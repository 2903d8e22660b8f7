/*
 * Declares the light and dark image pair that NuvCheckBox::NuvSetUpCheckBox reads for one state;
 * both fields stay public and writable after creation.
 */
#pragma once

#include "foundation/Object.h"
#include "ui/graphics/Image.h"

#include <memory>

namespace ostrevalkine {

/// The light- and dark-style images of one check-box state.
class NuvCheckBoxProperties : public foundation::Object {
    FOUNDATION_OBJECT(NuvCheckBoxProperties)
public:
    static std::shared_ptr<NuvCheckBoxProperties> create(std::shared_ptr<ui::Image> lightModeImage,
                                                         std::shared_ptr<ui::Image> darkModeImage);

    std::shared_ptr<ui::Image> lightModeImage;
    std::shared_ptr<ui::Image> darkModeImage;

protected:
    // Protected, so instances come only from create, held by shared pointers.
    NuvCheckBoxProperties(std::shared_ptr<ui::Image> lightModeImage,
                          std::shared_ptr<ui::Image> darkModeImage);
};

} // namespace ostrevalkine
