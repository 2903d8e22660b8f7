#pragma once

#include "Quelvarin/controls/CardItemsValueUpdateDelegate.h"
#include "Quelvarin/models/AlertMessage.h"
#include "Quelvarin/models/CardItemListModelResponse.h"
#include "Quelvarin/models/CardSectionType.h"
#include "Quelvarin/models/PreferrenceEnum.h"
#include "ui/lists/TableViewCell.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform {
class Label;
class LayoutConstraint;
class Switch;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The switch row of the manage-card form: an item's name, its description and a switch. A flip
/// reports the block kind or the channel preference, then writes the switch's position into the item
/// and hands the item to `itemValueDelegate`. Loaded from the nib "ManageCardToggleTableCell".
class ManageCardToggleTableCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(ManageCardToggleTableCell)
public:
    static constexpr const char* nibName = "ManageCardToggleTableCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::Label> descLabel;
    std::weak_ptr<ui::Label> titleLabel;
    /// Background card of the row.
    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ui::Switch> enableSwitch;
    /// Says "Not known" beside the switch while the item's state is not known.
    std::weak_ptr<ui::Label> stateLabel;
    /// The item shown, with the switch's last position written into it.
    std::optional<CardItemListModelResponse> itemListData;
    /// The key of the item's section: block_card and card_settings rows report their flips.
    std::optional<CardSectionType> sectionType;
    /// A card-settings switch flipped: ALLOWED (on) or NOTALLOWED (off).
    std::function<void(PreferrenceEnum)> onClickCardSettingsSwitchBtn;
    /// A block switch flipped: BLOCKTEMPORARY, BLOCKPERMANENT or UNBLOCKTEMPORARYSUCCESS.
    std::function<void(AlertMessage)> onClickCardSwitchBtn;
    std::weak_ptr<CardItemsValueUpdateDelegate> itemValueDelegate;

    /// Shows `item` of a section keyed `sectionType`; the switch takes the item's state and enabled
    /// flag 0.3 seconds later, without reporting. An item whose state is not known says so beside a
    /// switch that shows off from the start and works as any other.
    void configureCell(const CardItemListModelResponse& item, std::optional<CardSectionType> sectionType);
    /// The switch's value-changed action.
    void enableSwitchDidChange(ui::Switch& sender);
    /// The base's, then the switch's action.
    void awakeFromNib() override;

protected:
    ManageCardToggleTableCell() = default;
    void layoutSubviews() override;

private:
    void reportFlip(bool isOn);

    /// Between the state label and the switch: a gap only while the label says something.
    std::weak_ptr<ui::LayoutConstraint> stateGap_;
};

} // namespace quelvarin
