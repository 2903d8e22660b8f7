/*
 * Builds a settings row in code and relays its switch. registerNib lays a title and a switch side
 * by side on a card panel, stores them in the cell's weak outlets and then calls awakeFromNib,
 * which attaches enableSwitchDidChange to the switch's value-changed event. Each user toggle
 * reaches the owner's callback as ALLOWED or NOTALLOWED. The owner fills the title and the switch
 * state itself, and layoutSubviews reapplies the shared card style.
 */
#include "Quelvarin/controls/Nuv_CardSettingsTableViewCell.h"

#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "ui/controls/Switch.h"
#include "ui/view/Label.h"

namespace quelvarin {

// The title and the switch side by side on a panel.
void Nuv_CardSettingsTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<Nuv_CardSettingsTableViewCell>({375, 64});
        cell->setBackgroundColor(ui::Color::clear());
        const auto panel = addCardPanel(*cell->contentView(), {4, cardPanelInset, 4, cardPanelInset});
        auto title = makeCardTitleLabel();
        title->setAccessibilityIdentifier("titleLabel");
        auto control = makeCardSwitch();
        control->setAccessibilityIdentifier("enableSwitch");
        addConstrained(*panel, title);
        addConstrained(*panel, control);
        ui::LayoutConstraint::activate({
            title->topAnchor().equalTo(panel->topAnchor(), 18),
            title->bottomAnchor().equalTo(panel->bottomAnchor(), -18),
            title->leadingAnchor().equalTo(panel->leadingAnchor(), cardPanelInset),
            title->trailingAnchor().equalTo(control->leadingAnchor(), -12),
            control->trailingAnchor().equalTo(panel->trailingAnchor(), -cardPanelInset),
            control->centerYAnchor().equalTo(panel->centerYAnchor()),
        });
        // The outlets are set before awakeFromNib runs, because it locks enableSwitch to attach
        // the action; if the call came first, the switch would report nothing.
        cell->outerView = panel;
        cell->titleLabel = title;
        cell->enableSwitch = control;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void Nuv_CardSettingsTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    if (const auto control = enableSwitch.lock()) {
        control->addTarget(sharedAs<Nuv_CardSettingsTableViewCell>(),
                           &Nuv_CardSettingsTableViewCell::enableSwitchDidChange,
                           ui::ControlEvents::valueChanged);
    }
}

void Nuv_CardSettingsTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Runs on every layout, so the panel and the switch get the shared style again after any size
    // change.
    applyCardSwitchStyle(outerView.lock(), enableSwitch.lock());
}

void Nuv_CardSettingsTableViewCell::enableSwitchDidChange(ui::Switch& sender) {
    // The callback is copied first, so the call still runs if the callback replaces the member; an
    // empty callback drops the change.
    if (const auto callback = onClickCardSettingsSwitchBtn) {
        callback(sender.isOn() ? PreferrenceEnum::ALLOWED : PreferrenceEnum::NOTALLOWED);
    }
}

} // namespace quelvarin
