#include "GallerySupport.h"

#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "render/Render.h"
#include "ui/app/Screen.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace gallery_test {

namespace {

constexpr double screenWidth = 375;
// Anti-aliasing and colour rounding stay within this of the intended channel value.
constexpr int channelTolerance = 3;

// The pixel under `point` (in points) of a picture of the screen.
ui::render::Bitmap::Pixel pixelAt(const ui::render::Bitmap& picture, ui::Point point) {
    const double scale = ui::Screen::main().scale();
    return picture.pixel(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
}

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
    return place(makeLabel(text, ui::Font::systemFont(size), ostrevalkine::NuvPalette::secondaryInactive()),
                 frame);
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

ui::Color GalleryTest::dimmed(const ui::Color& color, double alpha) const {
    const auto seen = resolved(color);
    const double kept = 1 - alpha;
    return ui::Color::rgba(seen.redComponent() * kept, seen.greenComponent() * kept,
                           seen.blueComponent() * kept);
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

std::shared_ptr<ui::Image> templateImage(const std::string& name) {
    return bundleImage(name)->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate);
}

std::shared_ptr<ui::Label> makeLabel(const std::string& text, const ui::Font& font, const ui::Color& color) {
    auto label = ui::make<ui::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

std::shared_ptr<ostrevalkine::NuvButtonColorConfigModel> hostButtonColors(ostrevalkine::ButtonTypes type) {
    using ostrevalkine::NuvPalette;
    auto colors = ostrevalkine::NuvButtonColorConfigModel::create();
    ui::Color ink = NuvPalette::primaryActive();
    if (type == ostrevalkine::ButtonTypes::primary) {
        colors->backgroundActive = NuvPalette::primaryActive();
        colors->backgroundInActive = NuvPalette::formDisableFilled();
        ink = NuvPalette::background();
    } else if (type == ostrevalkine::ButtonTypes::none) {
        ink = NuvPalette::linksText();
    }
    colors->borderInActive = NuvPalette::formDisableIcon();
    colors->titleActive = colors->primaryIconActive = colors->secondaryIconActive = ink;
    colors->titleInActive = colors->primaryIconInActive = colors->secondaryIconInActive =
        NuvPalette::formDisableIcon();
    return colors;
}

std::string styleName(const ::testing::TestParamInfo<ui::UserInterfaceStyle>& info) {
    return info.param == ui::UserInterfaceStyle::dark ? "dark" : "light";
}

} // namespace gallery_test
