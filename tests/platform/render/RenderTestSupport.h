#pragma once

#include "render/Bitmap.h"
#include "render/Render.h"
#include "testing/Golden.h"
#include "testing/TestEnvironment.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform::render::test {

/// A test environment and helpers to build small trees and read their pictures (scale 2).
class RenderTest : public ::testing::Test {
public:
    static constexpr double scale = 2;

    /// A view of type T at `frame` inside `parent` (when given) with a background colour.
    template <class T = View, class... Args>
    static std::shared_ptr<T> add(const std::shared_ptr<View>& parent, const Rect& frame,
                                  std::optional<Color> background = std::nullopt, Args&&... args) {
        auto view = make<T>(std::forward<Args>(args)...);
        view->setFrame(frame);
        if (background) {
            view->setBackgroundColor(background);
        }
        if (parent) {
            parent->addSubview(view);
        }
        return view;
    }
    /// A white root of `width` × `height` points.
    static std::shared_ptr<View> canvas(double width, double height) {
        return add(nullptr, {0, 0, width, height}, Color::white());
    }
    static Bitmap draw(const std::shared_ptr<View>& view) { return render(view, {scale, std::nullopt}); }
    /// The pixel under the point (in points) of a picture at this scale.
    static Bitmap::Pixel at(const Bitmap& bitmap, double x, double y) {
        return bitmap.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    static bool near(Bitmap::Pixel pixel, Bitmap::Pixel expected, int tolerance = 3) {
        return std::abs(pixel.red - expected.red) <= tolerance &&
               std::abs(pixel.green - expected.green) <= tolerance &&
               std::abs(pixel.blue - expected.blue) <= tolerance &&
               std::abs(pixel.alpha - expected.alpha) <= tolerance;
    }
    /// The box (in pixels) of the pixels inside `area` (in points) that differ from `background`;
    /// empty when there are none.
    static Rect ink(const Bitmap& bitmap, const Rect& area, Bitmap::Pixel background = {255, 255, 255, 255});

protected:
    ui::testing::TestEnvironment env;
};

} // namespace ui::inline quelvarin_platform::render::test
