#include "Quelvarin/entry/NuvCDStoryboard.h"

#include "Quelvarin/entry/NuvBundle.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "ui/app/Screen.h"
#include "ui/graphics/Image.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/ImageView.h"

namespace quelvarin {

namespace {
constexpr const char* frameworkBundleIdentifier = "com.quelvarin.sdk";
constexpr const char* storyboardName = "NuvCD";
constexpr double navBarHeight = 100;
// The top bar's gradient, top to bottom: the framework's images and titles on it are white.
const std::vector<ui::Color> navBarGradient = {ui::Color::rgba(0x89 / 255.0, 0x01 / 255.0, 0x59 / 255.0),
                                               ui::Color::rgba(0x27 / 255.0, 0x00 / 255.0, 0x72 / 255.0)};
} // namespace

bool registerNuvCDScene(const std::string& identifier, ui::StoryboardRegistry::Scene scene) {
    return ui::StoryboardRegistry::add(frameworkBundleIdentifier, storyboardName, identifier,
                                       std::move(scene));
}

std::shared_ptr<ui::Storyboard> nuvCDStoryboard() {
    const auto bundle = NuvBundle::shared().frameworkBundle();
    if (!bundle) {
        foundation::print("Framework bundle com.quelvarin.sdk not found");
        return nullptr;
    }
    auto storyboard = ui::Storyboard::create(storyboardName, bundle);
    if (!storyboard) {
        foundation::print("Storyboard NuvCD not found in com.quelvarin.sdk");
    }
    return storyboard;
}

std::shared_ptr<ui::Image> frameworkImage(const std::string& name) {
    const auto bundle = NuvBundle::shared().frameworkBundle();
    return bundle ? ui::Image::named(name, bundle) : nullptr;
}

SceneRootView makeSceneRootView() {
    const auto bounds = ui::Screen::main().bounds();
    auto view = foundation::make<ui::View>(bounds);
    view->setBackgroundColor(ui::Color::white());
    auto navBar = foundation::make<ui::View>(ui::Rect{0, 0, bounds.width(), navBarHeight});
    navBar->setAccessibilityIdentifier("navBarView");
    applyGradient(*navBar, navBarGradient, true);
    view->addSubview(navBar);
    return {std::move(view), std::move(navBar)};
}

std::shared_ptr<ui::ImageView> addSceneImageView(ui::View& superview, const std::string& name,
                                                 const ui::Rect& frame, const std::string& identifier) {
    auto imageView = foundation::make<ui::ImageView>(frame);
    imageView->setImage(frameworkImage(name));
    imageView->setContentMode(ui::ContentMode::scaleAspectFit);
    imageView->setUserInteractionEnabled(true);
    imageView->setAccessibilityIdentifier(identifier);
    superview.addSubview(imageView);
    return imageView;
}

} // namespace quelvarin
