/*
 * Builds the switch header in code when the nib "CustomSwitchView" is loaded, keeping only weak
 * references to the subviews it creates, and restyles its card and switch on every layout pass.
 */
#include "Quelvarin/controls/CustomSwitchView.h"

#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "ui/controls/Switch.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
constexpr double switchIconSize = 28;
} // namespace

// The icon, the title and the switch in a row on a panel.
void CustomSwitchView::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto view = makeNibCell<CustomSwitchView>({375, 64});
        const auto panel = addCardPanel(*view->contentView(), {4, cardPanelInset, 4, cardPanelInset});
        auto icon = foundation::make<ui::ImageView>();
        icon->setContentMode(ui::ContentMode::scaleAspectFit);
        auto title = makeCardTitleLabel();
        auto control = makeCardSwitch();
        for (const auto& subview : std::initializer_list<std::shared_ptr<ui::View>>{icon, title, control}) {
            addConstrained(*panel, subview);
        }
        ui::LayoutConstraint::activate({
            icon->leadingAnchor().equalTo(panel->leadingAnchor(), cardPanelInset),
            icon->centerYAnchor().equalTo(panel->centerYAnchor()),
            icon->widthAnchor().equalToConstant(switchIconSize),
            icon->heightAnchor().equalToConstant(switchIconSize),
            title->topAnchor().equalTo(panel->topAnchor(), 18),
            title->bottomAnchor().equalTo(panel->bottomAnchor(), -18),
            title->leadingAnchor().equalTo(icon->trailingAnchor(), 12),
            title->trailingAnchor().equalTo(control->leadingAnchor(), -12),
            control->trailingAnchor().equalTo(panel->trailingAnchor(), -cardPanelInset),
            control->centerYAnchor().equalTo(panel->centerYAnchor()),
        });
        // The fields are weak, so they hold these subviews only while something else keeps them
        // alive.
        view->outerView = panel;
        view->imageIcon = icon;
        view->titleLabel = title;
        view->enableSwitch = control;
        // Called only once every field is set, so awakeFromNib runs on a fully wired view, as it
        // would for a loaded nib.
        view->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{view};
    });
}

void CustomSwitchView::layoutSubviews() {
    ui::TableViewHeaderFooterView::layoutSubviews();
    // Runs after the base's layout on every pass, so the card and switch are styled again each
    // time.
    applyCardSwitchStyle(outerView.lock(), enableSwitch.lock());
}

} // namespace quelvarin
