#pragma once

#include "ui/controllers/TabBarController.h"
#include "ui/graphics/Color.h"

#include <memory>
#include <optional>
#include <vector>

namespace ostrevalkine {

class NuvTabBarItems;

/// The library's tab bar controller for hosts: builds one navigation stack per described tab,
/// sorted by order, and colours the bar from the palette (background `backgroundLightVarient`,
/// selected titles `primaryActive`, the others `secondaryInactive`), again whenever the interface
/// style changes.
class NuvBottomNavigation : public ui::TabBarController {
    FOUNDATION_OBJECT(NuvBottomNavigation)
public:
    /// The process's instance, made on first use.
    static const std::shared_ptr<NuvBottomNavigation>& shared();
    /// `init(nibName: nil, bundle: nil)`.
    static std::shared_ptr<NuvBottomNavigation> create();

    /// Selects the tab at `index` in the tab bar controller holding `controller`; nothing when it
    /// is in none (or the index is out of range).
    static void NuvPresentIndexController(const std::shared_ptr<ui::ViewController>& controller, int index);

    /// The bar's tint (empty: the platform's default). Setting it colours the bar again.
    const std::optional<ui::Color>& NuvTintColor() const { return NuvTintColor_; }
    virtual void setNuvTintColor(std::optional<ui::Color> color);

    /// Replaces every tab by those of `tabBarItems`, in ascending `order` (equal orders keep their
    /// given order). Item colours are not applied here. False, and the tabs stay as they were, when
    /// a storyboard or scene of the main bundle is missing.
    virtual bool NuvSetUpTabbar(const std::vector<std::shared_ptr<NuvTabBarItems>>& tabBarItems);

    /// The selected index of the tab bar controller holding `controller`; 0 when it is in none.
    virtual int NuvGetCurrentIndex(const std::shared_ptr<ui::ViewController>& controller) const;

protected:
    NuvBottomNavigation() = default;
    NuvBottomNavigation(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle)
        : ui::TabBarController(std::move(nibName), std::move(bundle)) {}
    explicit NuvBottomNavigation(const ui::Coder& coder)
        : ui::TabBarController(coder) {}

    /// Adds a watcher of the interface style to the view, which colours the bar again on a change.
    void loadView() override;
    /// Tint, background and the title colours of the items the bar holds now.
    virtual void applyTabBarColors();

private:
    std::optional<ui::Color> NuvTintColor_;
};

} // namespace ostrevalkine
