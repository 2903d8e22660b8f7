/*
 * Builds and colours the library's tab bar controller. NuvSetUpTabbar drops null items, sorts the
 * rest by order, and turns each into a navigation controller through makeTab. It installs the tabs
 * only if every one of them could be made. Colours are set in applyTabBarColors, which runs when
 * the tint is set and, through the hidden StyleWatcher added in loadView, whenever the view's
 * trait collection changes. The two static-style helpers act on whatever tab bar controller holds
 * a given controller, not necessarily this instance.
 */
#include "Ostrevalkine/controls/NuvBottomNavigation.h"

#include "Ostrevalkine/controls/NuvTabBarItems.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/Bundle.h"
#include "foundation/Shared.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/TabBar.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/graphics/Image.h"
#include "ui/resources/Storyboard.h"

#include <algorithm>

namespace ostrevalkine {

namespace {
// An invisible view that reports changes of the interface style (controllers hear of them only
// through their views here).
class StyleWatcher : public ui::View {
    FOUNDATION_OBJECT(StyleWatcher)
public:
    std::function<void()> onChange;

protected:
    StyleWatcher() = default;
    // The base runs first; the empty check covers a watcher whose onChange was never assigned.
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) override {
        ui::View::traitCollectionDidChange(previous);
        if (onChange) {
            onChange();
        }
    }
};

// The tab of one item: its root screen from the host's storyboard in a navigation controller; null
// when the storyboard or the scene is missing.
std::shared_ptr<ui::ViewController> makeTab(const NuvTabBarItems& item) {
    // A missing image gives the item a null image rather than failing the tab. Only the unselected
    // image is forced to its original colours.
    const auto image = ui::Image::named(item.image, foundation::Bundle::main());
    const auto selectedImage = ui::Image::named(item.selectedImage, foundation::Bundle::main());
    const auto tabItem = ui::TabBarItem::create(
        item.title, image ? image->withRenderingMode(ui::Image::RenderingMode::alwaysOriginal) : nullptr,
        selectedImage, item.order);
    // This goes through the appearance proxy shared by all tab bar items, so it is set again, with
    // the same black, once per tab. applyTabBarColors later gives the items the bar holds their
    // own normal colour.
    ui::TabBarItem::appearance().setTitleTextAttributes(
        ui::TitleTextAttributes{ui::Color::black(), std::nullopt}, ui::BarItemState::normal);
    const auto storyboard = ui::Storyboard::create(item.storyboardName, foundation::Bundle::main());
    const auto root = storyboard ? storyboard->instantiateViewController(item.controllerName) : nullptr;
    if (!root) {
        return nullptr;
    }
    const auto navigation = ui::NavigationController::create(root);
    navigation->setTabBarItem(tabItem);
    return navigation;
}
} // namespace

const std::shared_ptr<NuvBottomNavigation>& NuvBottomNavigation::shared() {
    // The lambda builds the instance through create the first time get runs; every later call
    // returns that same reference.
    static foundation::SharedSlot<NuvBottomNavigation> slot([] { return create(); });
    return slot.get();
}

std::shared_ptr<NuvBottomNavigation> NuvBottomNavigation::create() {
    return foundation::make<NuvBottomNavigation>();
}

void NuvBottomNavigation::NuvPresentIndexController(const std::shared_ptr<ui::ViewController>& controller,
                                                    int index) {
    // controller may be any screen inside a tab. Negative indexes are rejected before the cast,
    // which would otherwise turn -1 into a huge unsigned index.
    const auto tabs = controller ? controller->tabBarController() : nullptr;
    if (tabs && index >= 0) {
        tabs->setSelectedIndex(static_cast<std::size_t>(index));
    }
}

void NuvBottomNavigation::setNuvTintColor(std::optional<ui::Color> color) {
    NuvTintColor_ = std::move(color);
    applyTabBarColors();
}

bool NuvBottomNavigation::NuvSetUpTabbar(const std::vector<std::shared_ptr<NuvTabBarItems>>& tabBarItems) {
    // Works on a copy, so the caller's vector is untouched. The stable sort keeps equal orders as
    // given: items A(2), B(1), C(2) become B, A, C.
    auto sorted = tabBarItems;
    std::erase(sorted, nullptr);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    std::vector<std::shared_ptr<ui::ViewController>> tabs;
    // All tabs are built before any is installed, so a failure at any item returns false with the
    // current tabs unchanged, and the tabs made so far are dropped.
    for (const auto& item : sorted) {
        auto tab = makeTab(*item);
        if (!tab) {
            return false;
        }
        tabs.push_back(std::move(tab));
    }
    // An empty or all-null list installs no tabs and still returns true.
    setViewControllers(std::move(tabs));
    return true;
}

int NuvBottomNavigation::NuvGetCurrentIndex(const std::shared_ptr<ui::ViewController>& controller) const {
    const auto tabs = controller ? controller->tabBarController() : nullptr;
    // No selection reads as 0, the same as the first tab selected.
    if (!tabs || tabs->selectedIndex() == notFound) {
        return 0;
    }
    return static_cast<int>(tabs->selectedIndex());
}

void NuvBottomNavigation::loadView() {
    ui::TabBarController::loadView();
    // The watcher is hidden and ignores touches, so it never shows and never intercepts input.
    // self is captured weakly so that the watcher, held by the view, does not keep this controller
    // alive.
    const auto watcher = foundation::make<StyleWatcher>();
    watcher->setHidden(true);
    watcher->setUserInteractionEnabled(false);
    watcher->onChange = [weak = weakAs<NuvBottomNavigation>()] {
        if (const auto self = weak.lock()) {
            self->applyTabBarColors();
        }
    };
    view()->addSubview(watcher);
}

void NuvBottomNavigation::applyTabBarColors() {
    // Only the items the bar holds at this moment are coloured. Items installed later keep their
    // colours until the next call.
    const auto bar = tabBar();
    bar->setTintColor(NuvTintColor_);
    bar->setBackgroundColor(NuvPalette::backgroundLightVarient());
    for (const auto& item : bar->items()) {
        item->setTitleTextAttributes(ui::TitleTextAttributes{NuvPalette::primaryActive(), std::nullopt},
                                     ui::BarItemState::selected);
        item->setTitleTextAttributes(ui::TitleTextAttributes{NuvPalette::secondaryInactive(), std::nullopt},
                                     ui::BarItemState::normal);
    }
}

} // namespace ostrevalkine
