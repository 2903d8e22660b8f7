/*
 * Finds the pixel box around everything inside an area (given in points) that differs from a
 * background colour, so tests can locate drawn text or shapes.
 */
#include "platform/render/RenderTestSupport.h"

#include <algorithm>

namespace ui::inline quelvarin_platform::render::test {

Rect RenderTest::ink(const Bitmap& bitmap, const Rect& area, Bitmap::Pixel background) {
    // The bounds start inverted so that the first differing pixel sets all four; right staying at
    // -1 means none was found.
    int left = bitmap.width(), top = bitmap.height(), right = -1, bottom = -1;
    for (int y = static_cast<int>(area.minY() * scale); y < static_cast<int>(area.maxY() * scale); ++y) {
        for (int x = static_cast<int>(area.minX() * scale); x < static_cast<int>(area.maxX() * scale); ++x) {
            // A tolerance of 24 per channel counts faint antialiasing close to the background as
            // background.
            if (!near(bitmap.pixel(x, y), background, 24)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    // The bounds are inclusive, hence the +1: ink in columns 20 to 29 gives width 10. The box is
    // in pixels, not points.
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
            static_cast<double>(bottom - top + 1)};
}

} // namespace ui::inline quelvarin_platform::render::test
