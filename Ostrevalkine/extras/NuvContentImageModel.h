#pragma once

#include "foundation/Object.h"
#include "ui/graphics/Color.h"

#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform {
class Image;
}

namespace ostrevalkine {

/// One icon of a list row and the tint it is drawn in.
class NuvContentImageModel : public foundation::Object {
    FOUNDATION_OBJECT(NuvContentImageModel)
public:
    static std::shared_ptr<NuvContentImageModel> create(std::shared_ptr<ui::Image> image,
                                                        std::optional<ui::Color> tintColor);

    std::shared_ptr<ui::Image> image;
    std::optional<ui::Color> tintColor;

protected:
    NuvContentImageModel() = default;
};

} // namespace ostrevalkine
