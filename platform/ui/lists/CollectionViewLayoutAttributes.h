#pragma once

#include "ui/geometry/Rect.h"
#include "ui/lists/IndexPath.h"

namespace ui::inline quelvarin_platform {

/// Where a layout puts one item of a collection. Layouts hand out copies that subclasses may
/// change.
struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    Rect frame;
    double alpha = 1;
    bool hidden = false;
    int zIndex = 0;

    Point center() const { return frame.center(); }
    Size size() const { return frame.size; }
};

} // namespace ui::inline quelvarin_platform
