/*
 * Finds the framework's "NuvCD" storyboard and images through the shared framework bundle of
 * `NuvBundle`, and builds in code the views that scenes share. `makeSceneRootView` gives a white
 * root the size of the main screen, with a 100-point bar across its top. `makeBackTitledSceneRoot`
 * builds on that root and adds a title label and a back image to the bar. `addTableBelowBar` fills
 * the rest of a root with a table. Lookups return null when the bundle or the resource is missing,
 * and the builders still add image views when their image is null.
 */
#include "Quelvarin/views/NuvCDStoryboard.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "ui/app/Screen.h"
#include "ui/graphics/Image.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// Registration and creation both use this name, so each registered scene belongs to the storyboard
// that `nuvCDStoryboard` creates.
constexpr const char* storyboardName = "NuvCD";
// The bar's height. The title and back image sit at y 56 and are 24 high, so they end at 80,
// inside the bar.
constexpr double navBarHeight = 100;
} // namespace

void registerNuvCDScene(const std::string& identifier, ui::StoryboardRegistry::Scene scene) {
    // The scene is keyed by the framework bundle identifier, the storyboard name and `identifier`,
    // and the scene is moved into the registry.
    ui::StoryboardRegistry::add(frameworkBundleIdentifier, storyboardName, identifier, std::move(scene));
}

std::shared_ptr<ui::Storyboard> nuvCDStoryboard() {
    const auto bundle = NuvBundle::shared().frameworkBundle();
    // Without a framework bundle the function returns null at once and never attempts a storyboard
    // lookup.
    if (!bundle) {
        return nullptr;
    }
    auto storyboard = ui::Storyboard::create(storyboardName, bundle);
    if (!storyboard) {
        // The null storyboard is still returned after the message is printed.
        foundation::print("Storyboard NuvCD not found in com.quelvarin.sdk");
    }
    return storyboard;
}

std::shared_ptr<ui::Image> frameworkImage(const std::string& name) {
    const auto bundle = NuvBundle::shared().frameworkBundle();
    // With no bundle, `Image::named` is never called.
    return bundle ? ui::Image::named(name, bundle) : nullptr;
}

std::shared_ptr<ui::Image> backChevronImage() {
    const auto image = frameworkImage("back_arrow");
    // The flipped variant is drawn mirrored in right-to-left layouts. A null image passes through
    // unchanged.
    return image ? image->imageFlippedForRightToLeftLayoutDirection() : nullptr;
}

SceneRootView makeSceneRootView() {
    const auto bounds = ui::Screen::main().bounds();
    auto view = foundation::make<ui::View>(bounds);
    view->setBackgroundColor(ui::Color::white());
    // The bar takes the full width at the top, for example {0, 0, 375, 100} on a screen 375 wide.
    auto navBar = foundation::make<ui::View>(ui::Rect{0, 0, bounds.width(), navBarHeight});
    navBar->setAccessibilityIdentifier("navBarView");
    applyNavBarGradient(*navBar);
    view->addSubview(navBar);
    // The bar is returned alongside the root so callers can add their title and images to it.
    return {std::move(view), std::move(navBar)};
}

std::shared_ptr<ui::ImageView> addSceneImageView(ui::View& superview, const std::string& name,
                                                 const ui::Rect& frame, const std::string& identifier) {
    auto imageView = foundation::make<ui::ImageView>(frame);
    // When the image is missing, the view is still added, but it stays empty.
    imageView->setImage(frameworkImage(name));
    imageView->setContentMode(ui::ContentMode::scaleAspectFit);
    // Enabled so that touches reach the image view.
    imageView->setUserInteractionEnabled(true);
    imageView->setAccessibilityIdentifier(identifier);
    superview.addSubview(imageView);
    return imageView;
}

BackTitledSceneRoot makeBackTitledSceneRoot(const std::string& titleIdentifier) {
    auto root = makeSceneRootView();
    // Leaves 56 points free on each side of the bar: on a bar 375 wide the title runs from x 56 to
    // 319, which clears the back image at 16 to 40.
    auto title = foundation::make<ui::Label>(ui::Rect{56, 56, root.navBar->bounds().width() - 112, 24});
    title->setAccessibilityIdentifier(titleIdentifier);
    title->setTextColor(ui::Color::white());
    title->setFont(ui::Font::systemFont(18, ui::FontWeight::semibold));
    root.navBar->addSubview(title);
    // Created with "back_arrow" at {16, 56, 24, 24}. The next line replaces the image with the
    // flipped chevron, and the constraints below take over from the frame.
    auto back = addSceneImageView(*root.navBar, "back_arrow", {16, 56, 24, 24}, "backimage");
    back->setImage(backChevronImage());
    // On the bar's leading side: the right in a right-to-left screen.
    back->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Leading 16 puts the image on the left in left-to-right layouts and on the right in
    // right-to-left ones. Its size and top match the frame given above.
    ui::LayoutConstraint::activate({
        back->leadingAnchor().equalTo(root.navBar->leadingAnchor(), 16),
        back->topAnchor().equalTo(root.navBar->topAnchor(), 56),
        back->widthAnchor().equalToConstant(24),
        back->heightAnchor().equalToConstant(24),
    });
    return {std::move(root), std::move(title), std::move(back)};
}

std::shared_ptr<ui::TableView> addTableBelowBar(const SceneRootView& root, const std::string& identifier,
                                                const ui::Color& background) {
    // A reference into `root`, so `root` must stay alive while the table is added.
    const auto& view = root.view;
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier(identifier);
    // Needed so that autoresizing constraints don't conflict with the anchors below.
    table->setTranslatesAutoresizingMaskIntoConstraints(false);
    table->setBackgroundColor(background);
    view->addSubview(table);
    // The top is pinned to the bar's bottom rather than the view's top, so the table starts at y
    // 100 and reaches the other three edges.
    ui::LayoutConstraint::activate({
        table->topAnchor().equalTo(root.navBar->bottomAnchor()),
        table->leadingAnchor().equalTo(view->leadingAnchor()),
        table->trailingAnchor().equalTo(view->trailingAnchor()),
        table->bottomAnchor().equalTo(view->bottomAnchor()),
    });
    return table;
}

} // namespace quelvarin
