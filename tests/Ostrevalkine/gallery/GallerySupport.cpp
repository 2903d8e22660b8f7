#include "GallerySupport.h"

#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "render/Render.h"
#include "ui/app/Screen.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace gallery_test {

namespace {

constexpr double screenWidth = 375;
// Anti-aliasing and colour rounding stay within this of the intended channel value.
constexpr int channelTolerance = 3;

} // namespace

GalleryTest::GalleryTest() {
    ostrevalkine::NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
    env.setInterfaceStyle(GetParam());
}

void GalleryTest::showScreen(double height) {
    env.setScreenSize(screenWidth, height);
    window = env.makeKeyWindow();
    root = ui::make<ui::ViewController>();
    root->view()->setBackgroundColor(ostrevalkine::NuvPalette::background());
    window->setRootViewController(root);
    env.layout();
}

std::shared_ptr<ui::Label> GalleryTest::caption(const std::string& text, const ui::Rect& frame, double size) {
    auto label = place(ui::make<ui::Label>(), frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(ostrevalkine::NuvPalette::secondaryInactive());
    return label;
}

ui::render::Bitmap GalleryTest::screenPicture() {
    env.layout();
    return ui::render::renderScreen();
}

std::string GalleryTest::referenceName(const std::string& family) const {
    return "gallery/" + family + (GetParam() == ui::UserInterfaceStyle::dark ? "_dark" : "_light");
}

ui::Color GalleryTest::resolved(const ui::Color& color) const {
    return color.resolved(ui::TraitCollection{.userInterfaceStyle = GetParam()});
}

::testing::AssertionResult GalleryTest::shows(const ui::render::Bitmap& picture, ui::Point point,
                                              const ui::Color& color) const {
    const auto expected = resolved(color);
    const auto pixel = pixelAt(picture, point);
    const auto close = [](std::uint8_t channel, double component) {
        return std::abs(channel - static_cast<int>(std::lround(component * 255))) <= channelTolerance;
    };
    if (close(pixel.red, expected.redComponent()) && close(pixel.green, expected.greenComponent()) &&
        close(pixel.blue, expected.blueComponent()) && close(pixel.alpha, expected.alphaComponent())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel at (" << point.x << ", " << point.y << ") is rgba(" << int(pixel.red) << ", "
           << int(pixel.green) << ", " << int(pixel.blue) << ", " << int(pixel.alpha) << "), not "
           << expected.hexString();
}

ui::render::Bitmap::Pixel GalleryTest::pixelAt(const ui::render::Bitmap& picture, ui::Point point) {
    const double scale = ui::Screen::main().scale();
    return picture.pixel(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
}

int GalleryTest::lightness(ui::render::Bitmap::Pixel pixel) {
    return (pixel.red + pixel.green + pixel.blue) / 3;
}

std::string styleName(const ::testing::TestParamInfo<ui::UserInterfaceStyle>& info) {
    return info.param == ui::UserInterfaceStyle::dark ? "dark" : "light";
}

} // namespace gallery_test
