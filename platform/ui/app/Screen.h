#pragma once

#include "ui/geometry/Rect.h"

namespace ui::inline quelvarin_platform {

/// The device's screen: bounds in points (375 × 667 by default) and scale (2), both settable by
/// tests and hosts. Reset per test.
class Screen {
public:
    static Screen& main();

    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

private:
    Rect bounds_{0, 0, 375, 667};
    double scale_ = 2;
};

} // namespace ui::inline quelvarin_platform
