#pragma once

#include "Quelvarin/models/PreferrenceEnum.h"
#include "ui/lists/TableViewCell.h"

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {
class Label;
class Switch;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// One card setting (a channel preference): its title and a switch that the owner fills and that
/// reports each user change. Loaded from the nib "Nuv_CardSettingsTableViewCell".
class Nuv_CardSettingsTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(Nuv_CardSettingsTableViewCell)
public:
    static constexpr const char* nibName = "Nuv_CardSettingsTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// The setting's name, written by the owner.
    std::weak_ptr<ui::Label> titleLabel;
    /// Background card.
    std::weak_ptr<ui::View> outerView;
    /// The setting's state, written by the owner.
    std::weak_ptr<ui::Switch> enableSwitch;
    /// A user change: ALLOWED (on) or NOTALLOWED (off).
    std::function<void(PreferrenceEnum)> onClickCardSettingsSwitchBtn;

    void enableSwitchDidChange(ui::Switch& sender);
    /// The base's, then the switch's action.
    void awakeFromNib() override;

protected:
    Nuv_CardSettingsTableViewCell() = default;
    void layoutSubviews() override;
};

} // namespace quelvarin
