/*
 * Drawability depends on counts alone, so one colour or none never draws.
 */
#include "ui/graphics/GradientLayer.h"

namespace ui::inline quelvarin_platform {

bool GradientLayer::isDrawable() const {
    return colors_.size() >= 2 && (!locations_ || locations_->size() == colors_.size());
}

} // namespace ui::inline quelvarin_platform
